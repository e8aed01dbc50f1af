#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# wordkeep_windows.sh WORDKEEP [WORD_BOOK SCREENSHOT]: the editor on a real X display with a
# window manager. The main window's outer frame, title bar and borders included, is 520 x 750
# at the screen's top-left corner; the entry dialog belongs to it (a dialog kept in front of it,
# also when the main window is raised), asks for no close box and no resizing, starts beside it
# and stays open when the window manager is asked to close it (Alt+F4).
# With a word book and a file name, it works on a copy of that book and leaves a screenshot of
# the main window with its entry dialog there. Exits 77 (skipped) without a display.
set -uo pipefail
editor=${1:?usage: wordkeep_windows.sh WORDKEEP [WORD_BOOK SCREENSHOT]}
book=${2:-}
screenshot=${3:-}
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }
for tool in xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done

work=$(mktemp -d)
if [ -n "$book" ]; then cp "$book" "$work/book.note"; else printf '\xff\xfe' >"$work/book.note"; fi
QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" "$editor" "$work/book.note" >"$work/log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/../support/desktop.sh"

window_named() {
  local w
  for w in $(xdotool search --pid "$pid" --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = "$1" ] && { echo "$w"; return; }
  done
}

info() {  # window, field of xwininfo
  xwininfo -id "$1" | awk -v field="$2" -F: '$1 ~ field {gsub(/ /, "", $2); print $2}'
}

# The outer frame's size: the window and the borders the window manager says it added.
frame_size() {
  local extents left right top bottom
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  echo "$(($(info "$1" Width) + left + right))x$(($(info "$1" Height) + top + bottom))"
}

frame_origin() {
  echo "$(($(info "$1" 'Absolute upper-left X') - $(info "$1" 'Relative upper-left X'))),$(($(
    info "$1" 'Absolute upper-left Y') - $(info "$1" 'Relative upper-left Y')))"
}

main="" dialog=""
windows_placed() {
  main=$(window_named "일어 단어 노트장~~~~~ ver 1.0")
  dialog=$(window_named "일본어 단어 암기장")
  [ -n "$main" ] && [ -n "$dialog" ] && [ "$(frame_origin "$main")" = "0,0" ] &&
    [ "$(frame_size "$main")" = "520x750" ]
}
eventually windows_placed
[ -n "$main" ] && [ -n "$dialog" ] || { echo "FAIL the editor's windows did not appear"; cat "$work/log"; exit 1; }

check "main window frame at 0,0 (got $(frame_origin "$main"))" [ "$(frame_origin "$main")" = "0,0" ]
check "main window frame 520 x 750 (got $(frame_size "$main"))" [ "$(frame_size "$main")" = "520x750" ]

transient=$(xprop -id "$dialog" WM_TRANSIENT_FOR | awk '{print $NF}')
check "entry dialog belongs to the main window" [ "$((transient))" = "$main" ]
check "entry dialog is a dialog" bash -c "xprop -id $dialog _NET_WM_WINDOW_TYPE | grep -q DIALOG"
# _MOTIF_WM_HINTS: flags, functions, decorations; the close function is bit 0x20.
functions=$(xprop -id "$dialog" _MOTIF_WM_HINTS | awk -F'[=,]' '{gsub(/ /, "", $3); print $3}')
check "entry dialog asks for no close box (functions $functions)" [ $((functions & 0x20)) -eq 0 ]
# Nor for minimise (0x08) and maximise (0x10), and not for all (0x01); openbox, which keeps
# minimise whatever is asked, leaves out maximise.
check "entry dialog asks for no minimise or maximise box (functions $functions)" \
  [ $((functions & 0x19)) -eq 0 ]
check "entry dialog cannot be maximised" \
  bash -c "! xprop -id $dialog _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE"
check "entry dialog cannot be resized" \
  bash -c "! xprop -id $dialog _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_RESIZE"
check "entry dialog starts beside the main window" \
  [ "$(info "$dialog" 'Absolute upper-left X')" -ge 520 ]


# Raising the main window keeps the dialog above it.
activate "$main" || xdotool windowraise "$main"
position_of() {
  local i=0 w
  for w in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//; s/,/ /g'); do
    [ "$((w))" = "$1" ] && { echo $i; return; }
    i=$((i + 1))
  done
  echo -1
}
dialog_in_front() { [ "$(position_of "$dialog")" -gt "$(position_of "$main")" ]; }
eventually dialog_in_front
check "entry dialog stays in front of the raised main window" dialog_in_front

if [ -n "$screenshot" ]; then
  # A word picked in the list fills the entry dialog's fields.
  xdotool mousemove --window "$main" 120 240 click 1
  handled "$main" "$dialog"
  "$(dirname "$0")/screenshot.sh" "$screenshot" "$main" "$dialog"
fi

# Openbox keeps the minimise box whatever the dialog asks, and minimising the dialog takes the
# main window with it; both come back together as the main window is activated (from a panel,
# or openbox's own list of windows).
xdotool windowminimize "$dialog"
handled "$dialog" "$main"
xdotool windowactivate "$main" 2>/dev/null
eventually viewable "$dialog" "$main"
check "a minimised entry dialog comes back with the main window" viewable "$dialog" "$main"

# The window manager's close, as Alt+F4 asks for it, leaves the dialog and the editor open.
check "the entry dialog takes the focus" activate "$dialog"
xdotool key --clearmodifiers alt+F4
handled "$dialog"
check "Alt+F4 leaves the entry dialog open" viewable "$dialog"
check "Alt+F4 on the entry dialog leaves the editor running" kill -0 "$pid"
# Closing the main window ends the editor, its entry dialog with it.
check "the main window takes the focus" activate "$main"
xdotool key --clearmodifiers alt+F4
editor_ended() { ! kill -0 "$pid" 2>/dev/null; }
eventually editor_ended
check "Alt+F4 on the main window ends the editor" editor_ended

[ "$failures" -eq 0 ]
