#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# review_desktop.sh FLASHPAL WORDNOTE ASSETS NOTE: the review order on a real X display with a
# window manager. Up held down for two seconds, the X server repeating it, is one grade; its ○
# shows in pixels inside the bubble's shape; Ctrl+Z takes it back; a restart goes on from the
# log beside the book; and that log, with another device's beside it, gives the same
# `wordnote review` on either machine. Exits 77 (skipped) without a display.
set -uo pipefail
companion=${1:?usage: review_desktop.sh FLASHPAL WORDNOTE ASSETS NOTE}
wordnote=${2:?}
assets=${3:?}
note=${4:?}
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }
for tool in xdotool xwininfo xset import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done

work=$(mktemp -d)
mkdir -p "$work/run" "$work/config/Wordkit"
cp "$assets/backpic.png" "$assets/talk.png" "$work/run/"
cp "$note" "$work/run/notebook.note"
printf '[Character]\nTopMost=1\n[Talk]\nReviewOrder=1\nTime=60000\n' >"$work/config/Wordkit/Flashpal.conf"
log_folder="$work/run/notebook.review"
pid=""
trap 'kill $pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/../support/desktop.sh"

info() {  # window, field of xwininfo
  xwininfo -id "$1" | awk -v field="$2" -F: '$1 ~ field {gsub(/ /, "", $2); print $2}'
}
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}
character_size=$(png_size "$assets/backpic.png")
bubble_size=$(png_size "$assets/talk.png")
window_of_size() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null); do
    [ "$(info "$w" Width)x$(info "$w" Height)" = "$1" ] && { echo "$w"; return; }
  done
}
start() {
  (cd "$work/run" && exec env QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" \
    XDG_STATE_HOME="$work/state" "$companion") >>"$work/log" 2>&1 &
  pid=$!
  character="" bubble=""
  eventually companion_shown || { echo "FAIL the companion did not appear"; cat "$work/log"; exit 1; }
  # A click on the character gives it the keyboard.
  xdotool mousemove "$(($(info "$character" 'Absolute upper-left X') + 60))" \
    "$(($(info "$character" 'Absolute upper-left Y') + 80))" click 1
  activate "$character" || { echo "FAIL the character did not take the keyboard"; exit 1; }
  # The bubble is drawn once the companion has handled what came before.
  handled "$character" "$bubble"
}
companion_shown() {
  character=$(window_of_size "$character_size")
  bubble=$(window_of_size "$bubble_size")
  [ -n "$character" ] && [ -n "$bubble" ]
}
companion_ended() { ! kill -0 "$pid" 2>/dev/null; }
# Waits until the logs hold that many lines.
lines() { cat "$log_folder"/*.log 2>/dev/null | wc -l; }
lines_at_least() { [ "$(lines)" -ge "$1" ]; }
wait_for_lines() { eventually lines_at_least "$1"; }
# The bubble as the screen shows it, as text: one line per pixel, "x,y colour".
bubble_pixels() {
  local x y
  x=$(info "$bubble" 'Absolute upper-left X') y=$(info "$bubble" 'Absolute upper-left Y')
  import -window root -crop "${bubble_size}+$x+$y" +repage "$1.png" &&
    convert "$1.png" -depth 8 txt:- | awk 'NR > 1 {print $1, $3}' >"$1.txt"
}

# Pixels of the bubble that differ from the picture taken first.
changed_pixels() {
  paste -d' ' "$work/unmarked.txt" "$1.txt" | awk '$2 != $4 {print $1}'
}
# Takes pictures of the bubble until `condition` holds for the last one, for 20 s at most.
wait_for_picture() {  # name, condition on the number of changed pixels
  local until=$((SECONDS + 20))
  while :; do
    bubble_pixels "$work/$1"
    eval "[ $(changed_pixels "$work/$1" | wc -l) $2 ]" && return 0
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.1
  done
}

start
check "the X server repeats a key held down" bash -c "xset q | grep -q 'auto repeat:  on'"
bubble_pixels "$work/unmarked"
xdotool keydown Up
sleep 2  # the key held down this long: the input itself
xdotool keyup Up

# The ○ as the screen shows it: pixels changed, every one of them inside the bubble's shape,
# which the pure green pixels of talk.png are not part of.
wait_for_picture marked "-gt 30"
changed=$(changed_pixels "$work/marked")
convert "$assets/talk.png" -depth 8 txt:- | awk 'NR > 1 {print $1, $3}' >"$work/shape.txt"
outside=$(awk 'NR == FNR {if ($2 == "#00FF00") green[$1] = 1; next} ($1 in green)' \
  "$work/shape.txt" <(printf '%s\n' $changed))
check "the grade's mark shows ($(wc -w <<<"$changed") pixels changed)" [ "$(wc -w <<<"$changed")" -gt 30 ]
check "every pixel of the mark lies inside the bubble's shape (outside: $(wc -w <<<"$outside"))" \
  [ -z "$outside" ]

# Ctrl+Z comes after every repeat of the held key: the log then holds one grade and its undo.
xdotool key ctrl+z
wait_for_lines 2
check "Up held for 2 s is one grade, and Ctrl+Z takes it back ($(cat "$log_folder"/*.log 2>/dev/null | cut -f2 | tr '\n' ' '))" \
  [ "$(cut -f2 "$log_folder"/*.log | tr '\n' ' ')" = "good undo " ]
check "and the mark is gone with it" wait_for_picture undone "-eq 0"
first=$(tail -n1 "$log_folder"/*.log | cut -f3)
xdotool key Up
wait_for_lines 3

# Started again, the companion goes on from the log: the word graded is learning, the next
# new word comes.
xdotool key Escape
eventually companion_ended
start
xdotool key Down
wait_for_lines 4
second=$(tail -n1 "$log_folder"/*.log | cut -f3)
check "after a restart the review order goes on ($first graded, then $second)" \
  bash -c "[ -n '$second' ] && [ '$first' != '$second' ]"
xdotool key Escape
eventually companion_ended

# Another machine syncs the book's folder and grades too; each reads the two logs alike.
XDG_STATE_HOME="$work/elsewhere" XDG_CONFIG_HOME="$work/config" \
  "$wordnote" review "$work/run/notebook.note" --grade "$first" again
check "two devices, one log each beside the book" [ "$(ls "$log_folder" | wc -l)" = 2 ]
at=$(date -u -d tomorrow +%Y-%m-%dT12:00:00Z)
here=$(XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" "$wordnote" review "$work/run/notebook.note" --at "$at")
there=$(XDG_STATE_HOME="$work/elsewhere" XDG_CONFIG_HOME="$work/config" "$wordnote" review "$work/run/notebook.note" --at "$at")
same() { [ -n "$1" ] && [ "$1" = "$2" ]; }
check "wordnote review says the same on both machines" same "$here" "$there"
check "the first word has its two grades in force, one from each device" \
  bash -c "grep -P '^\\Q$first\\E\\t' <<<'$here' | cut -f8 | grep -qx 2"

[ "$failures" -eq 0 ]
