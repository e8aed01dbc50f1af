#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# command_lines.sh VERSION PROGRAM...: each program answers --help (a text that names
# --version) and --version (the line "NAME VERSION") without a display, and refuses an unknown option with exit status 2,
# its usage line on standard error and nothing on standard output.
set -uo pipefail
version=${1:?usage: command_lines.sh VERSION PROGRAM...}
shift
. "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

no_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"
}
for program in "$@"; do
  name=$(basename "$program")
  check "$name --help, without a display" bash -c "
    out=\$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '$program' --help) &&
    grep -qF -- --version <<<\"\$out\""
  check "$name --version says $name $version" \
    test "$(no_display "$program" --version 2>&1)" = "$name $version"
  no_display "$program" --no-such-option >"$work/out" 2>"$work/err"
  status=$?
  check "$name --no-such-option ends with status 2 (got $status)" test "$status" -eq 2
  check "... with its usage line on standard error" grep -qE "^ *(usage|사용법): $name" "$work/err"
  check "... and nothing on standard output" test ! -s "$work/out"
done
# Started without HOME (a service, a bare session), the companion's folder is in the home the
# password database gives the user, never at /.local/share.
for program in "$@"; do
  [ "$(basename "$program")" = flashpal ] || continue
  home=$(getent passwd "$(id -u)" | cut -d: -f6)
  check "flashpal without HOME keeps its folder in $home" bash -c "
    env -u HOME -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '$program' --help |
      grep -qF -- ': $home/.local/share/Wordkit/Flashpal'"
done
[ "$failures" -eq 0 ]
