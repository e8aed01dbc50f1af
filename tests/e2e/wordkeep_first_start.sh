#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# wordkeep_first_start.sh WORDKEEP [SCREENSHOT]: the editor's first start for a new user (an empty
# home folder, the companion never run) on a real X display: its open dialog says in its caption
# what to do, offers no name (there is no book yet) and, cancelled, leaves an empty word book in
# the main window. Leaves a screenshot of the dialog there. Exits 77 (skipped) without a display.
set -uo pipefail
editor=${1:?usage: wordkeep_first_start.sh WORDKEEP [SCREENSHOT]}
screenshot=${2:-}
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }
for tool in xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/../support/desktop.sh"

work=$(mktemp -d)
mkdir "$work/home"
env -C "$work/home" -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$work/home" \
  QT_QPA_PLATFORM=xcb "$editor" >"$work/log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT

window_named() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = "$1" ] && { echo "$w"; return 0; }
  done
  return 1
}
caption="단어장을 열거나, 취소하면 빈 단어장으로 시작합니다"
dialog=""
for _ in $(seq 200); do dialog=$(window_named "$caption") && break; sleep 0.1; done
check "the first start's open dialog says what to do" test -n "$dialog"
[ -n "$dialog" ] || { cat "$work/log"; exit 1; }
entry=$(window_named "일본어 단어 암기장")
[ -n "$screenshot" ] && "$(dirname "$0")/screenshot.sh" "$screenshot" "$dialog" $entry
activate "$dialog" && xdotool key --clearmodifiers Escape
main=""
for _ in $(seq 100); do main=$(window_named "일어 단어 노트장~~~~~ ver 1.0") && break; sleep 0.1; done
check "cancelled, it starts with an empty word book" test -n "$main"
check "... and the companion's folder was not made" test ! -e "$work/home/.local/share/Wordkit"
[ "$failures" -eq 0 ]
