#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# lintian_check.sh FOLDER SOURCE_DIR: lintian as a Debian maintainer runs it, on the .changes,
# the .dsc and every .deb in FOLDER: every tag it still shows (error, warning, info, pedantic,
# experimental) fails, an override that no longer matches among them; the overrides in
# SOURCE_DIR/debian are each to carry their reason on the comment lines above them.
set -uo pipefail
folder=${1:?usage: lintian_check.sh FOLDER SOURCE_DIR}
source_dir=${2:?usage: lintian_check.sh FOLDER SOURCE_DIR}
. "$(dirname "$0")/../support/checks.sh"

shopt -s nullglob
changes=("$folder"/*.changes)
dscs=("$folder"/*.dsc)
debs=("$folder"/*.deb)
check "one .changes, one .dsc and the .debs are there" \
  test ${#changes[@]} -eq 1 -a ${#dscs[@]} -eq 1 -a ${#debs[@]} -gt 0
log=$(mktemp)
seen=$(mktemp)
trap 'rm -f "$log" "$seen"' EXIT
lintian --pedantic --display-info --display-experimental --show-overrides \
  "${changes[@]}" "${dscs[@]}" "${debs[@]}" >"$log" 2>&1
# Its classification tags (C:), which are no fault, show what it looked at.
lintian --display-level '=classification' "${changes[@]}" "${dscs[@]}" "${debs[@]}" >"$seen" 2>&1
echo "lintian $(lintian --print-version), overrides in force:"
grep -E '^O: ' "$log" | sed 's/^/     /'
check "lintian shows no tag that is not overridden" bash -c "! grep -E '^[EWIPX]: ' '$log'"
looked_at() {  # package name, its kind ("source", "changes" or empty for a binary)
  grep -qF "C: $1${2:+ $2}: " "$seen"
}
check "lintian looked at the .changes" looked_at "$(basename "${changes[0]%%_*}")" changes
check "... at the .dsc" looked_at "$(basename "${dscs[0]%%_*}")" source
for deb in "${debs[@]}"; do
  check "... at $(basename "$deb")" looked_at "$(basename "${deb%%_*}")"
done
for overrides in "$source_dir"/debian/*.lintian-overrides "$source_dir"/debian/source/lintian-overrides*; do
  check "every override in ${overrides#"$source_dir"/} says why" awk '
    /^#/ { reason = 1; next }
    /^[[:space:]]*$/ { reason = 0; next }
    !reason { print "no reason above: " $0; bad = 1 }
    END { exit bad }' "$overrides"
done
[ "$failures" -eq 0 ]
