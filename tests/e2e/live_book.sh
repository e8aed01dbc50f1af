#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# live_book.sh WORDKEEP WORDNOTE FLASHPAL ASSETS: one word book written by several programs at
# once, each a process of its own on a real X display. Two editors open the same book and each
# adds a word through its entry dialog with real key presses and clicks; wordnote rewrites the
# book with a third word; then each editor adds one more: the book keeps every word of all of
# them. The companion shown that book repaints its bubble when a meaning changes in the file,
# without a restart. Exits 77 (skipped) without a display.
set -uo pipefail
editor=${1:?usage: live_book.sh WORDKEEP WORDNOTE FLASHPAL ASSETS}
wordnote=${2:?}
companion=${3:?}
assets=${4:?}
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }
for tool in xdotool xwininfo iconv import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done

work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
book=$work/notebook.note
export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state

. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/../support/desktop.sh"

printf 'kawa\tかわ\t강\t1\nyama\tやま\t산\t1\n' >"$work/start.tsv"
"$wordnote" import "$work/start.tsv" -o "$book" || { echo "FAIL wordnote cannot write the book"; exit 1; }

words_in_book() {  # the words of the book, one a line, sorted
  iconv -f UTF-16LE -t UTF-8 "$book" 2>/dev/null | sed '1s/^\xef\xbb\xbf//' | tr -d '\r' |
    cut -d';' -f1 | sort
}
book_holds() {  # true when every word given is in the book
  local list word
  list=$(words_in_book)
  for word in "$@"; do grep -qx "$word" <<<"$list" || return 1; done
}
wait_for_words() {  # waits for the book to hold every word given
  eventually book_holds "$@"
}

window_named() {  # pid, title
  local w
  # --all: without it a window of any process that has a name matches.
  for w in $(xdotool search --all --onlyvisible --pid "$1" --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = "$2" ] && { echo "$w"; return; }
  done
}

start_editor() {  # sets $dialog to the new editor's entry dialog
  "$editor" "$book" >"$work/editor$1.log" 2>&1 &
  pids+=($!)
  local pid=$!
  dialog=""
  dialog_shown() { dialog=$(window_named "$pid" "일본어 단어 암기장"); [ -n "$dialog" ]; }
  eventually dialog_shown && return 0
  echo "FAIL editor $1's entry dialog did not appear"
  cat "$work/editor$1.log"
  exit 1
}

# The entry dialog starts 292 x 80 dialog units: a point in those units is clicked at the same
# share of the window's size.
click_in() {  # dialog, x, y in dialog units
  local width height
  width=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
  height=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
  xdotool mousemove --window "$1" $(($2 * width / 292)) $(($3 * height / 80)) click 1
}
type_word() {  # dialog, word: typed into the word field, in place of what is there
  activate "$1" || { echo "FAIL the entry dialog does not take the focus"; return 1; }
  click_in "$1" 120 13
  handled "$1" || return 1  # the field has the keyboard
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 50 "$2"
  handled "$1"  # the word is in the field
}
press_new_word() { click_in "$1" 31 64; }

start_editor 1
first=$dialog
start_editor 2
second=$dialog
# Both dialogs start at one place: the second goes lower, so a click meant for one cannot reach
# the other.
xdotool windowmove --sync "$second" 600 500

# An editor follows its file a quarter of a second after it changed; a word added at once after
# another program's save is saved before that, onto a file the editor has not read.
type_word "$first" alpha
type_word "$second" bravo
press_new_word "$first"
check "the first editor's word is saved" wait_for_words alpha
press_new_word "$second"
check "the second editor's word, added at once after it, is saved with the first's" \
  wait_for_words bravo alpha

# wordnote rewrites the whole book: exported, one line added, imported over it; the first editor
# adds a word right after.
type_word "$first" delta
"$wordnote" export "$book" -o "$work/words.tsv"
printf 'charlie\t\t\t1\n' >>"$work/words.tsv"
check "wordnote imports over the book" "$wordnote" import "$work/words.tsv" -o "$book" --force
press_new_word "$first"
check "the first editor's next word keeps the words of the other two programs" \
  wait_for_words delta alpha bravo charlie kawa yama
# The second editor, idle meanwhile, adds one more.
type_word "$second" echo
press_new_word "$second"
check "the second editor's next word keeps every word" \
  wait_for_words echo delta alpha bravo charlie kawa yama
echo "the book holds: $(words_in_book | tr '\n' ' ')"
check "the book holds each word once" [ -z "$(words_in_book | uniq -d)" ]

# The companion in the book's folder, showing the word, its reading and its meaning, its word
# timer too slow to move on during the test.
cp "$assets/backpic.png" "$assets/talk.png" "$work/"
mkdir -p "$XDG_CONFIG_HOME/Wordkit"
printf '[Talk]\nLevel=2\nTime=3600000\n' >"$XDG_CONFIG_HOME/Wordkit/Flashpal.conf"
(cd "$work" && exec "$companion") >"$work/companion.log" 2>&1 &
companion_pid=$!
pids+=("$companion_pid")
bubble_size=$(od -An -tu1 -j16 -N8 "$assets/talk.png" |
  awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
bubble=""
bubble_shown() {
  local w size
  for w in $(xdotool search --onlyvisible --pid "$companion_pid" 2>/dev/null); do
    size=$(xwininfo -id "$w" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
    [ "$size" = "$bubble_size" ] && bubble=$w
  done
  [ -n "$bubble" ]
}
eventually bubble_shown
[ -n "$bubble" ] || { echo "FAIL the companion's bubble did not appear"; cat "$work/companion.log"; exit 1; }

picture() { import -window "$bubble" rgb:- 2>/dev/null | md5sum; }
# The bubble as painted once it has settled: the same picture before and after the companion has
# done everything sent to it (its word timer is too slow to change the word meanwhile).
settled=""
settle() {
  local before
  before=$(picture)
  handled "$bubble" && settled=$(picture) && [ "$settled" = "$before" ]
}
check "the bubble settles" eventually settle

# Every meaning changes in the file, so the word on show has a new one.
"$wordnote" export "$book" -o "$work/words.tsv"
awk -F'\t' -v OFS='\t' '{$3 = "새로 바뀐 뜻"; print}' "$work/words.tsv" >"$work/changed.tsv"
"$wordnote" import "$work/changed.tsv" -o "$book" --force
repainted() { [ "$(picture)" != "$settled" ]; }
check "the companion repaints the bubble for the changed meaning" eventually repainted
check "the companion is still the one started before the change" kill -0 "$companion_pid"

[ "$failures" -eq 0 ] || cat "$work"/*.log
[ "$failures" -eq 0 ]
