#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# flashpal_desktop.sh FLASHPAL ASSETS NOTE [SCREENSHOT]: the companion on a real X display with a
# window manager and a tray host. The character stands in the bottom-right corner of the work
# area with the bubble beside it, tops aligned; a click on a pure green pixel of the character
# and anywhere on the bubble reaches the window below, a click on the character does not; a
# drag moves the character sideways only; the tray icon is there while it runs and gone after
# the exit command, which ends it with code 1 and leaves the eight settings in the profile.
# Neither window asks for a task-bar button; the bubble is a managed, frameless window of the
# character's that takes no focus, in the topmost band only with the character and under the
# companion's dialogs.
# With a file name as fourth argument it leaves a screenshot of the companion with its menu open
# there. Exits 77 (skipped) without a display.
set -uo pipefail
companion=${1:?usage: flashpal_desktop.sh FLASHPAL ASSETS NOTE [SCREENSHOT]}
assets=${2:?}
note=${3:?}
screenshot=${4:-}
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }
for tool in xdotool xprop xwininfo xev; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done

work=$(mktemp -d)
mkdir -p "$work/run" "$work/config/Wordkit"
cp "$assets/backpic.png" "$assets/talk.png" "$work/run/"
cp "$note" "$work/run/notebook.note"
# In the band above other windows, so the catcher window below cannot be raised over it.
printf '[Character]\nTopMost=1\n' >"$work/config/Wordkit/Flashpal.conf"

# A window under the whole screen that reports every button press it receives.
xev -geometry 1280x1024+0+0 -event button >"$work/xev.log" 2>&1 &
catcher=$!
. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/../support/desktop.sh"

# Mapped before the companion starts, so that the companion's windows come above it.
eventually xdotool search --onlyvisible --name '^Event Tester$' >/dev/null 2>&1
(cd "$work/run" && exec env QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" \
  XDG_STATE_HOME="$work/state" "$companion") \
  >"$work/log" 2>&1 &
pid=$!
trap 'kill $pid $catcher 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

info() {  # window, field of xwininfo
  xwininfo -id "$1" | awk -v field="$2" -F: '$1 ~ field {gsub(/ /, "", $2); print $2}'
}
geometry() { echo "$(info "$1" 'Absolute upper-left X'),$(info "$1" 'Absolute upper-left Y')"; }
size() { echo "$(info "$1" Width)x$(info "$1" Height)"; }

png_size() {  # the width x height of a PNG file
  od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}
character_size=$(png_size "$assets/backpic.png")
bubble_size=$(png_size "$assets/talk.png")
cw=${character_size%x*} ch=${character_size#*x}
bw=${bubble_size%x*}

window_of_size() {  # a viewable window of the companion with that size
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null); do
    [ "$(size "$w")" = "$1" ] && { echo "$w"; return; }
  done
}
tray_icon() { xwininfo -root -tree | awk '/"panel"/ {inside = 1; next} inside && /Flashpal/ {print $1; exit}'; }
shown_windows() { echo " $(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null | tr '\n' ' ') "; }
window_since() {  # what shown_windows printed before: prints the window of the companion shown since
  local w found=""
  for w in $(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null); do
    [[ $1 == *" $w "* ]] || found=$w
  done
  [ -n "$found" ] && echo "$found"
}
new_window() {  # what shown_windows printed before: waits for a window shown since, and prints it
  eventually window_since "$1" >/dev/null && window_since "$1"
}
hidden() { ! xwininfo -id "${1:-0}" 2>/dev/null | grep -q IsViewable; }

character="" bubble=""
companion_shown() {
  character=$(window_of_size "$character_size")
  bubble=$(window_of_size "$bubble_size")
  [ -n "$character" ] && [ -n "$bubble" ] && [ -n "$(tray_icon)" ]
}
eventually companion_shown
[ -n "$character" ] && [ -n "$bubble" ] || { echo "FAIL the companion's windows did not appear"; cat "$work/log"; exit 1; }

# The work area's right and bottom edges, as the desktop announces them.
read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,/ /g' | awk '{print $1, $2, $3, $4}')
right=$((ax + aw)) bottom=$((ay + ah))
check "character in the work area's bottom-right corner (at $(geometry "$character"))" \
  [ "$(geometry "$character")" = "$((right - cw)),$((bottom - ch))" ]
check "bubble touches the character's left side, tops aligned (at $(geometry "$bubble"))" \
  [ "$(geometry "$bubble")" = "$((right - cw - bw)),$((bottom - ch))" ]
check "the tray icon is in the notification area" [ -n "$(tray_icon)" ]
for window in character bubble; do
  check "the $window asks for no task-bar button and no pager entry" \
    bash -c "xprop -id ${!window} _NET_WM_STATE | grep SKIP_TASKBAR | grep -q SKIP_PAGER"
done
# The bubble is a managed window of the character's, without a frame, that takes no focus.
check "the bubble is a managed window" bash -c "xwininfo -id $bubble | grep -q 'Override Redirect State: no'"
check "the bubble belongs to the character" \
  [ "$(($(xprop -id "$bubble" WM_TRANSIENT_FOR | awk '{print $NF}')))" = "$character" ]
check "the bubble has no frame" bash -c "xprop -id $bubble _NET_FRAME_EXTENTS | grep -q '= 0, 0, 0, 0'"
check "the bubble takes no focus" bash -c "xprop -id $bubble WM_HINTS | grep -q 'input or input focus: False'"

# Bottom to top, the windows the window manager stacks; "above" when the first stands higher.
stacked_above() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local first second i=0 w
  for w in $order; do
    [ "$((w))" = "$(($1))" ] && first=$i
    [ "$((w))" = "$(($2))" ] && second=$i
    i=$((i + 1))
  done
  [ -n "${first:-}" ] && [ -n "${second:-}" ] && [ "$first" -gt "$second" ]
}
catcher_window=$(xdotool search --name '^Event Tester$' 2>/dev/null | head -1)
xdotool windowraise "$catcher_window"
# The window manager and the companion restack in their own time.
check "with the character topmost, the bubble stays above a raised window" \
  eventually stacked_above "$bubble" "$catcher_window"
check "the bubble stands above the character" eventually stacked_above "$bubble" "$character"

presses_at() {  # x, y: how many presses the window below has had at that place of the screen
  grep -A1 ButtonPress "$work/xev.log" | grep -c "root:($1,$2)"
}
# A place where only the window below is: a click there comes to it whatever the companion does.
mark_x=200 mark_y=300
click_reaches_below() {  # x, y: true when the window below receives the click
  local before marks
  before=$(presses_at "$1" "$2") marks=$(presses_at $mark_x $mark_y)
  xdotool mousemove "$1" "$2" click 1 mousemove $mark_x $mark_y click 1
  # Clicks come in the order they were made: once the second one is there, so is the first,
  # unless it went elsewhere.
  eventually [ "$(presses_at $mark_x $mark_y)" -gt "$marks" ] ||
    { echo "the window below had no click at $mark_x,$mark_y either"; return 2; }
  [ "$(presses_at "$1" "$2")" -gt "$before" ]
}
cx=$((right - cw)) cy=$((bottom - ch))
by=$((bottom - ch))
check "a click on a pure green pixel of the character reaches the window below" \
  click_reaches_below $((cx + 1)) $((cy + 1))
stays_on_the_window() {
  local reached=0
  click_reaches_below "$@" || reached=$?
  [ "$reached" -eq 1 ]
}
check "a click on the character does not" stays_on_the_window $((cx + cw / 2)) $((cy + ch / 2))
for point in "$((cx - bw + 2)),$((by + 2))" "$((cx - bw / 2)),$((by + 80))" "$((cx - 5)),$((by + 40))"; do
  check "a click on the bubble at $point reaches the window below" click_reaches_below "${point%,*}" "${point#*,}"
done

# The screenshot: the character with its bubble and its menu open, on the bare desktop.
if [ -n "$screenshot" ]; then
  catcher_window=$(xdotool search --name '^Event Tester$' 2>/dev/null | head -1)
  [ -n "$catcher_window" ] && xdotool windowunmap --sync "$catcher_window"
  # Opened from the character's head, the menu stands above the two windows, not over them.
  before=$(shown_windows)
  xdotool mousemove $((cx + cw / 2)) $((cy + ch / 4)) click 3
  menu=$(new_window "$before")
  handled "$character"  # the menu painted
  mapfile -t shown < <(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)
  "$(dirname "$0")/screenshot.sh" "$screenshot" "${shown[@]}"
  xdotool key Escape
  eventually hidden "$menu"
  [ -n "$catcher_window" ] && xdotool windowmap --sync "$catcher_window"
fi

# A drag up and to the left moves the character to the left only; the bubble stays.
xdotool mousemove $((cx + cw / 2)) $((cy + ch / 2)) mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove_relative -- -50 -30
  sleep 0.05
done
xdotool mouseup 1
handled "$character"
check "dragged sideways only (at $(geometry "$character"))" \
  [ "$(geometry "$character")" = "$((cx - 300)),$cy" ]
check "the bubble did not follow" [ "$(geometry "$bubble")" = "$((cx - bw)),$by" ]

# The character has the focus from the drag: Down grades the word on show "몰랐다", kept in the
# book's review log beside it.
xdotool key Down
graded=""
graded_again() {
  graded=$(cat "$work"/run/notebook.review/*.log 2>/dev/null | awk -F'\t' '$2 == "again"')
  [ -n "$graded" ]
}
eventually graded_again
check "Down on the character grades the word on show (logs: $(ls "$work"/run/notebook.review 2>/dev/null))" \
  [ -n "$graded" ]

# The tray icon's right button opens the menu with its right edge at the mouse.
icon=$(tray_icon)
ix=$(($(info "$icon" 'Absolute upper-left X') + 11)) iy=$(($(info "$icon" 'Absolute upper-left Y') + 11))
before=$(shown_windows)
xdotool mousemove "$ix" "$iy" click 3
menu=$(new_window "$before")
menu_right=$(( $(info "${menu:-0}" 'Absolute upper-left X') + $(info "${menu:-0}" Width) ))
within_a_pixel() { [ -n "$menu" ] && [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }
check "the tray icon's menu ends at the mouse (right edge $menu_right, mouse $ix; $(size "${menu:-0}"))" \
  within_a_pixel "$menu_right" "$ix"
xdotool key Escape
eventually hidden "$menu"

# The About box from the tray icon stands above the topmost bubble; Return closes it.
before=$(shown_windows)
xdotool mousemove "$ix" "$iy" click --repeat 2 --delay 80 1
about=$(new_window "$before")
check "the About box stands above the bubble" eventually stacked_above "${about:-0}" "$bubble"
# _MOTIF_WM_HINTS: flags, functions, decorations. Only the close box (0x20), no minimise (0x08),
# maximise (0x10) or all (0x01).
functions=$(xprop -id "${about:-0}" _MOTIF_WM_HINTS | awk -F'[=,]' '{gsub(/ /, "", $3); print $3}')
check "the About box asks for its close box only (functions ${functions:-none})" \
  [ $((${functions:-0} & 0x39)) -eq $((0x20)) ]
# A minimise, which openbox offers whatever the box asks, is undone at once, and the character,
# which the window manager iconified with it, comes back too.
[ -n "$about" ] && xdotool windowminimize "$about"
check "a minimised About box comes back, and the character with it" \
  eventually viewable "${about:-0}" "$character"
[ -n "$about" ] && activate "$about" && xdotool key Return
eventually hidden "$about"

# The exit command from the character's menu: its last item, which Up brings first.
before=$(shown_windows)
xdotool mousemove $((cx - 300 + cw / 2)) $((cy + ch / 2)) click 3
new_window "$before" >/dev/null
handled "$character"  # the menu has the keyboard
xdotool key Up Return
code=""
ended() { ! kill -0 "$pid" 2>/dev/null; }
if eventually ended; then
  wait "$pid"
  code=$?
fi
check "the exit command ends the companion with code 1 (got ${code:-still running})" [ "$code" = 1 ]
check "the tray icon is gone after exit" eventually [ -z "$(tray_icon)" ]
profile="$work/config/Wordkit/Flashpal.conf"
for key in Character/Hide Character/TopMost Talk/Hide Talk/WebFind Talk/Level Talk/Time \
  Talk/Random Talk/Talk_Posiont_Random; do
  section=${key%/*} name=${key#*/}
  check "the profile holds $key" \
    bash -c "awk -v s='[$section]' '\$0 == s {inside = 1; next} /^\\[/ {inside = 0} inside' '$profile' | grep -q '^$name='"
done

# Not topmost: the bubble is an ordinary window, under another program's window raised above it.
printf '[Character]\nTopMost=0\n' >"$profile"
(cd "$work/run" && exec env QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" "$companion") \
  >"$work/log" 2>&1 &
pid=$!
bubble=""
bubble_shown() { bubble=$(window_of_size "$bubble_size"); [ -n "$bubble" ]; }
eventually bubble_shown
xdotool windowraise "$catcher_window"
check "not topmost, the bubble goes under a window raised above it" \
  eventually stacked_above "$catcher_window" "${bubble:-0}"

[ "$failures" -eq 0 ]
