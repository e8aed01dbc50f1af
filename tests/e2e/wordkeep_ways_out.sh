#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# wordkeep_ways_out.sh WORDKEEP SESSION_MANAGER: every way out of the editor on a real X display
# with a window manager and a session manager: the entry dialog's Quit, File Exit, the main
# window's close box, the window manager's close (Alt+F4) and a logout. After a failed save (a
# read-only book, Modify) each asks "정말 종료를?!": 취소 keeps the editor and the session, 아니요
# ends it and the book keeps its old words; 예 saves through the save dialog first. With nothing
# unsaved only Quit asks (Yes ends), and the others end at once. Exits 77 (skipped) without a
# display.
set -uo pipefail
editor=${1:?usage: wordkeep_ways_out.sh WORDKEEP SESSION_MANAGER}
manager=${2:?}
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }
for tool in xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/../support/desktop.sh"

work=$(mktemp -d)
pid="" manager_pid=""
cleanup() {
  exec 3>&- 2>/dev/null
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$manager_pid" ] && kill "$manager_pid" 2>/dev/null
  wait 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The session manager, told what to do through a FIFO; the editor joins its session.
mkfifo "$work/session.in"
"$manager" <"$work/session.in" >>"$work/session.out" 2>&1 &
manager_pid=$!
exec 3>"$work/session.in"
waited() {  # seconds, command...: true once the command is, within the time
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}
session_said() { grep -qx "$1" "$work/session.out"; }
waited 10 grep -q '^SESSION_MANAGER=' "$work/session.out" ||
  { echo "FAIL the session manager did not start"; cat "$work/session.out"; exit 1; }
export SESSION_MANAGER=$(sed -n 's/^SESSION_MANAGER=//p' "$work/session.out")

# The book: the word a, meaning old, as the editor writes it.
book() { printf '\xff\xfe'; printf 'a;;old;1\r\n' | iconv -f UTF-8 -t UTF-16LE; }

window_named() {  # the editor's window of that name
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = "$1" ] && { echo "$w"; return 0; }
  done
  return 1
}
shows() { window_named "$1" >/dev/null; }
hidden() { ! shows "$1"; }
gone() { ! kill -0 "$pid" 2>/dev/null; }

main="" dialog=""
start_editor() {
  book >"$work/book.note"
  chmod 644 "$work/book.note"
  : >"$work/session.out"
  QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" "$editor" "$work/book.note" \
    >>"$work/log" 2>&1 &
  pid=$!
  waited 20 shows "일본어 단어 암기장" && waited 20 shows "일어 단어 노트장~~~~~ ver 1.0" ||
    { echo "FAIL the editor's windows did not appear"; cat "$work/log"; exit 1; }
  main=$(window_named "일어 단어 노트장~~~~~ ver 1.0")
  dialog=$(window_named "일본어 단어 암기장")
  waited 20 session_said registered ||
    { echo "FAIL the editor did not join the session"; cat "$work/session.out"; exit 1; }
}

# A control of the entry dialog clicked at its place in dialog units (292 x 80 while collapsed).
click_at() {
  activate "$dialog"
  local width height
  width=$(xwininfo -id "$dialog" | awk '/Width:/ {print $2}')
  height=$(xwininfo -id "$dialog" | awk '/Height:/ {print $2}')
  xdotool mousemove --window "$dialog" $((width * $1 / 292)) $((height * $2 / 80)) click 1
}

# Modify of the book's word with the book read-only: the save fails, and its report is closed.
make_unsaved_change() {
  chmod 444 "$work/book.note"
  click_at 120 13 && xdotool type "a"
  click_at 160 40 && xdotool type "new"
  click_at 125 64
  waited 20 shows Wordkeep || { echo "FAIL no report of the failed save"; return 1; }
  activate "$(window_named Wordkeep)" && xdotool key Return
  waited 20 hidden Wordkeep
}

# The main window's close box: the last button of openbox's title bar, at its right end.
close_box() {
  local extents left right top bottom x y width
  extents=$(xprop -id "$main" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"$extents"
  x=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ {print $4}')
  width=$(xwininfo -id "$main" | awk '/Width:/ {print $2}')
  xdotool mousemove $((x + width + right - top / 2 - 2)) $((y - top / 2)) click 1
}

take_way_out() {
  case $1 in
    Quit) click_at 241 55 ;;
    "File Exit") activate "$main" && xdotool key --clearmodifiers alt+f x ;;
    "the close box") close_box ;;
    "the window manager's close") activate "$main" && xdotool key --clearmodifiers alt+F4 ;;
    "a logout") echo logout >&3 ;;
  esac
}

answer_question() {  # key
  waited 20 shows "정말 종료를?!" || return 1
  activate "$(window_named "정말 종료를?!")" && xdotool key --clearmodifiers "$1"
}

holds_old_word() { iconv -f UTF-16LE -t UTF-8 <"$work/book.note" | grep -q 'a;;old;1'; }

for way in Quit "File Exit" "the close box" "the window manager's close" "a logout"; do
  # Nothing unsaved: Quit asks its question, the others end the editor at once.
  start_editor
  take_way_out "$way"
  if [ "$way" = Quit ]; then
    check "nothing unsaved, Quit asks" answer_question Return
  fi
  check "nothing unsaved, $way ends the editor" waited 20 gone
  [ "$way" = "a logout" ] && check "... and the session" waited 10 session_said died
  wait "$pid" 2>/dev/null

  # After a failed save: 취소 stays, 아니요 ends without the change.
  start_editor
  check "the save of a Modify in a read-only book fails" make_unsaved_change
  : >"$work/session.out"
  take_way_out "$way"
  check "after a failed save, $way asks" answer_question Escape
  check "... 취소 keeps the editor running" waited 20 hidden "정말 종료를?!"
  check "... running" kill -0 "$pid"
  [ "$way" = "a logout" ] && check "... and the session" waited 10 session_said cancelled
  take_way_out "$way"
  check "$way asks again" answer_question alt+n
  check "... 아니요 ends the editor" waited 20 gone
  check "... and the book keeps its old words" holds_old_word
  [ "$way" = "a logout" ] && check "... and the session ends" waited 10 session_said died
  wait "$pid" 2>/dev/null
done

# 예 saves through the save dialog first, then ends.
start_editor
check "the save of a Modify in a read-only book fails" make_unsaved_change
take_way_out "the window manager's close"
check "예 to the question" answer_question alt+y
check "... brings up the save dialog" waited 20 shows "다른 이름으로 저장"
activate "$(window_named "다른 이름으로 저장")" &&
  xdotool key --clearmodifiers ctrl+a && xdotool type "$work/saved.note" && xdotool key Return
check "... and the editor ends once saved" waited 20 gone
check "... with the change in the file chosen" bash -c \
  "iconv -f UTF-16LE -t UTF-8 <'$work/saved.note' | grep -q 'a;;new;2'"

[ "$failures" -eq 0 ]
