#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vocabulary_programs.sh WORDNOTE SAMPLE.note SCREENSHOT: wordnote's exports taken through the
# real KWordQuiz and Parley as a user takes them: each opened in the program, saved with
# File > Save As (KVTML, or KWordQuiz's CSV), and imported back. Every word, reading and
# meaning of the sample book and of a hostile one comes back; only white space inside a text is
# collapsed, which the programs do themselves. SCREENSHOT shows KWordQuiz with the kit's CSV.
# Runs on a private display of its own; exits 77 (skipped) without one or without the programs.
set -uo pipefail
wordnote=${1:?usage: vocabulary_programs.sh WORDNOTE SAMPLE.note SCREENSHOT}
sample=${2:?}
screenshot=${3:?}
for tool in kwordquiz parley xdotool python3 import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
# The keys typed into the programs go to a display of the check's own, where they can touch no
# other test's keyboard state (xdotool lifts Caps Lock while it types).
if [ -z "${WORDKIT_PRIVATE_DISPLAY:-}" ]; then
  WORDKIT_PRIVATE_DISPLAY=1 exec "$(dirname "$0")/../../tools/with-desktop" "$0" "$@"
fi
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }

work=$(mktemp -d)
program_pid=""
trap '[ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# Polls a command until it succeeds, 30 s at most.
wait_for() {
  local tries=300
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

visible_windows() {  # of the program, whose names hold $1
  local id
  for id in $(xdotool search --pid "$program_pid" --onlyvisible 2>/dev/null); do
    [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == *"$1"* ]] && echo "$id"
  done
}
window_called() { [ -n "$(visible_windows "$1" | head -n1)" ]; }
more_windows_than() { [ "$(visible_windows "" | wc -l)" -gt "$1" ]; }
focus_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
gone() { ! kill -0 "$program_pid" 2>/dev/null; }

# save_as PROGRAM IN OUT [SHOT]: opens IN in PROGRAM, saves it as OUT through File > Save As
# and quits; the program is a fresh one with settings of its own each time.
save_as() {
  local program=$1 in=$2 out=$3 shot=${4:-} home title window dialog
  home=$(mktemp -d "$work/home.XXXX")
  case $program in kwordquiz) title=KWordQuiz ;; *) title=Parley ;; esac
  HOME=$home XDG_RUNTIME_DIR=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
    QT_QPA_PLATFORM=xcb "$program" "$in" >"$home/log" 2>&1 &
  program_pid=$!
  if ! wait_for window_called " — $title"; then
    fail "$program showed no window for $in"
    return 1
  fi
  window=$(visible_windows " — $title" | head -n1)
  [ -n "$shot" ] && import -window root "$shot"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1
  wait_for focus_is "$window"
  # File > Save As, by the menu's own keys; the dialog's name field takes the path.
  local windows
  windows=$(visible_windows "" | wc -l)
  xdotool key --clearmodifiers alt+f
  wait_for more_windows_than "$windows"  # the menu
  xdotool key --clearmodifiers a
  if ! wait_for window_called "Save"; then
    fail "$program opened no Save As dialog"
    return 1
  fi
  dialog=$(visible_windows "Save" | tail -n1)
  wait_for focus_is "$dialog"
  xdotool type --clearmodifiers --delay 10 "$out"
  xdotool key --clearmodifiers Return
  # The program saves before it takes the next key: it has saved once it has quit.
  wait_for focus_is "$window"
  xdotool key --clearmodifiers ctrl+q
  if ! wait_for gone; then
    fail "$program did not quit after saving $out"
    kill "$program_pid" 2>/dev/null
  fi
  program_pid=""
  [ -s "$out" ] || { fail "$program saved nothing as $out"; return 1; }
}

# The words of a note file as tab-separated text, white space inside a field collapsed; with
# "no-readings" the readings left out.
words_of() {
  "$wordnote" export "$1" --to tsv | python3 -c '
import csv, sys
for w, r, m, _ in sorted(csv.reader(sys.stdin, delimiter="\t")):
    fields = [" ".join(f.split()) for f in (w, "" if sys.argv[1] == "no-readings" else r, m)]
    print("\t".join(fields))' "${2:-}"
}

hostile="$work/hostile.note"
python3 - "$work/hostile.tsv" <<'EOF'
import sys
rows = [("<本> & \"引用\" 'x'", "ほん", "책 & <서적>"), ("#番号", "ばんごう", "#1"),
        ("Title:", "たいとる", "제목"), ("Author:", "", "지은이"), ("=SUM(A1)", "", "=1+1"),
        ("🐱猫", "ねこ", "고양이 🐈"), ("今日", "きょう、こんにち", "오늘"),
        ("一つ", "ひと(つ)", "하나, 한 개"), ("]]>", "", "<![CDATA[ 끝"),
        ("日本語", "にほんご", "일본어"), ("あ" * 3000, "", "긴 낱말"), ("空\u3000白", "くう はく", "빈 칸")]
with open(sys.argv[1], "w", encoding="utf-8") as out:
    for row in rows:
        out.write("\t".join('"' + f.replace('"', '""') + '"' for f in row) + "\t1\n")
EOF
"$wordnote" import "$work/hostile.tsv" -o "$hostile" || { echo "FAIL the hostile book"; exit 1; }

mkdir -p "$(dirname "$screenshot")"
for book in "$sample" "$hostile"; do
  name=$(basename "$book" .note)
  # exported as, program, saved as, whether readings can come back
  for trip in "kvtml kwordquiz kvtml yes" "kwordquiz kwordquiz kvtml yes" \
    "kwordquiz kwordquiz csv yes" "kvtml parley kvtml yes" "kwordquiz parley kvtml yes"; do
    read -r exported program saved readings <<<"$trip"
    export_file="$work/$name-$exported-$program-$saved.${exported/kwordquiz/csv}"
    saved_file="$work/$name-$exported-$program-saved.$saved"
    back="$work/$name-$exported-$program-$saved.note"
    "$wordnote" export "$book" --to "$exported" -o "$export_file" || { fail "export $trip"; continue; }
    shot=""
    [ "$book" = "$sample" ] && [ "$exported" = kwordquiz ] && [ "$program" = kwordquiz ] &&
      [ "$saved" = kvtml ] && shot=$screenshot
    save_as "$program" "$export_file" "$saved_file" "$shot" || continue
    if ! "$wordnote" import "$saved_file" -o "$back" 2>"$work/notes"; then
      fail "$name through $program ($exported saved as $saved) does not import: $(cat "$work/notes")"
      continue
    fi
    wanted=$(words_of "$book" "$([ "$readings" = yes ] || echo no-readings)")
    got=$(words_of "$back")
    if [ "$got" = "$wanted" ]; then
      echo "ok   $name through $program: $exported saved as $saved, $(wc -l <<<"$got") words back"
    else
      fail "$name through $program ($exported saved as $saved):"
      diff <(echo "$wanted") <(echo "$got") | cut -c1-200 | head -n 10
    fi
  done
done
[ "$failures" -eq 0 ]
