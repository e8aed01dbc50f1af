#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# debian_package.sh FOLDER: installs the kit's Debian packages in FOLDER (./kit package makes
# them) with apt-get, checks the installed programs' hardening and command lines, starts them
# from their installed paths (the editor through its desktop entry with a note file, the
# companion through its entry in a folder that holds a word book; both open a dictionary window
# from the helper in /usr/libexec/wordkit), switches the companion's start at login on and off
# through its menu, starts a second companion, asks the desktop which program opens note files,
# then purges the packages and whatever they brought in and checks that none of their paths is
# left. Skipped (77) where packages cannot be installed: not root, no apt, no display, or a
# package of the kit already installed (which this test leaves alone). The caller holds the
# machine's system lock (tools/system-lock).
set -uo pipefail
folder=$(cd "${1:?usage: debian_package.sh FOLDER}" && pwd)

skip() {
  echo "skipped: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in apt-get dpkg dpkg-deb xdg-mime xdotool gio; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done
[ -n "${DISPLAY:-}" ] || skip "no X display (run it under tools/with-desktop)"
# The packages to install: all but the debug symbols.
debs=()
names=()
for deb in "$folder"/*.deb; do
  case $deb in *-dbgsym_*) continue ;; esac
  debs+=("$deb")
  names+=("$(dpkg-deb -f "$deb" Package)")
done
[ ${#debs[@]} -gt 0 ] || { echo "FAIL no .deb in $folder"; exit 1; }
for name in "${names[@]}" wordkit; do
  if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'ok installed'; then
    skip "the package $name is installed on this machine already"
  fi
done
# apt waits for a package tool that is at work (one that does not take the system lock).
apt_state=$(apt-get -o DPkg::Lock::Timeout=300 check 2>&1) ||
  skip "apt is unusable here (apt-get check: $(tail -n 1 <<<"$apt_state"))"

work=$(mktemp -d)
apt_options=(-y -qq -o DPkg::Lock::Timeout=300)
installed=0
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  if [ "$installed" -eq 1 ]; then remove_package; fi
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/../support/checks.sh"

# Removes the packages and the packages their installation brought in, nothing else.
remove_package() {
  installed=0
  DEBIAN_FRONTEND=noninteractive apt-get purge "${apt_options[@]}" "${names[@]}" >"$work/purge.log" 2>&1 ||
    { cat "$work/purge.log"; echo "FAIL apt-get purge ${names[*]}"; failures=$((failures + 1)); }
  dpkg-query -W -f='${Package}\n' | sort >"$work/packages-after"
  mapfile -t brought < <(comm -13 "$work/packages-before" "$work/packages-after")
  if [ ${#brought[@]} -gt 0 ]; then
    echo "removing what the package brought in: ${brought[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get purge "${apt_options[@]}" "${brought[@]}" >>"$work/purge.log" 2>&1
  fi
}

# The paths the packages bring that the machine does not have yet: all of them must go again.
for deb in "${debs[@]}"; do
  dpkg-deb --fsys-tarfile "$deb" | tar -t
done | sed 's|^\./|/|; s|/$||' | grep -v '^$' | sort -u |
  while read -r path; do [ -e "$path" ] || echo "$path"; done >"$work/new-paths"
dpkg-query -W -f='${Package}\n' | sort >"$work/packages-before"

installed=1
echo "installing ${names[*]}"
DEBIAN_FRONTEND=noninteractive apt-get install "${apt_options[@]}" "${debs[@]}" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; echo "FAIL apt-get install ${names[*]}"; exit 1; }
dpkg -L "${names[@]}" >"$work/package-paths"

# A private home, so nothing of the user's is read or changed.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
unset XDG_DATA_DIRS
mkdir -p "$HOME" "$work/elsewhere"

check "wordnote --help from /usr/bin" bash -c "/usr/bin/wordnote --help | grep -q 'wordnote export'"
helper_path=/usr/libexec/wordkit/wordkit-dictionary
check "the dictionary helper is in /usr/libexec/wordkit and not in /usr/bin" \
  bash -c "test -x $helper_path && test ! -e /usr/bin/wordkit-dictionary"
installed_programs=(/usr/bin/wordkeep /usr/bin/flashpal /usr/bin/wordnote "$helper_path")
check "the installed programs answer --help, --version and a wrong option like commands" \
  "$(dirname "$0")/command_lines.sh" "$(dpkg-query -W -f='${Version}' wordnote)" "${installed_programs[@]}"
for metainfo in /usr/share/metainfo/org.wordkit.*.metainfo.xml; do
  check "$(basename "$metainfo") passes, and its screenshots and guide are installed" \
    "$(dirname "$0")/metainfo_check.sh" "$metainfo" /usr
done

# hardening-check on each program. Control-flow protection is checked by its instructions
# instead: Debian 12's C start files carry no IBT/SHSTK note, so no program linked there shows
# one (/usr/bin/ls neither), however it was compiled.
if command -v hardening-check >/dev/null; then
  for program in "${installed_programs[@]}"; do
    check "hardening-check --nocfprotection $program" hardening-check --nocfprotection "$program"
    check "... its code has the control-flow protection's landing pads" \
      bash -c "objdump -d --no-show-raw-insn '$program' | grep -q -m1 endbr64"
    check "... and no .comment section" bash -c "! readelf -S '$program' | grep -qF .comment"
  done
else
  check "hardening-check is installed (devscripts; ./kit installs it)" false
fi
check "wordnote exports the installed sample word book, which imports back unchanged" bash -c "
  /usr/bin/wordnote export /usr/share/wordkit/notebook.note -o '$work/words.tsv' &&
  /usr/bin/wordnote import '$work/words.tsv' -o '$work/again.note' &&
  cmp '$work/again.note' /usr/share/wordkit/notebook.note"

# The dictionary windows ask the loopback address, where nothing answers.
export WORDKIT_DICTIONARY_URL=http://127.0.0.1:9
printf '\xff\xfe' >"$work/words.note"
check "the desktop takes *.note for application/x-wordkit-note" \
  test "$(gio info -a standard::content-type "$work/words.note" | awk '/content-type/ {print $2}')" \
  = application/x-wordkit-note
check "xdg-mime names the editor for note files" \
  test "$(xdg-mime query default application/x-wordkit-note)" = org.wordkit.Wordkeep.desktop

visible_windows() {  # pid: the names of its visible windows, one a line, sorted
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    xdotool getwindowname "$w"
  done | sort
}
png_size() {  # the width x height in a PNG's header
  od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}
window_of_size() {  # pid, size: a visible window of that program with that size
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    [ "$(xwininfo -id "$w" | awk -F: '/Width|Height/ {gsub(/ /, "", $2); printf "%s ", $2}')" = "${2/x/ } " ] &&
      { echo "$w"; return 0; }
  done
  return 1
}
start_from_entry() {  # desktop id, file for %f: starts the entry's Exec line, sets $started
  local exec_line
  exec_line=$(sed -n 's/^Exec=//p' "/usr/share/applications/$1.desktop")
  exec_line=${exec_line//%f/$2}
  read -ra command <<<"$exec_line"
  (cd "$work/elsewhere" && QT_QPA_PLATFORM=xcb exec "${command[@]}") >>"$work/programs.log" 2>&1 &
  started=$!
  pids+=("$started")
}
wait_for_windows() {  # pid, expected names joined by |
  for _ in $(seq 150); do
    [ "$(visible_windows "$1" | paste -sd'|')" = "$2" ] && return 0
    sleep 0.1
  done
  echo "visible windows: $(visible_windows "$1" | paste -sd'|')"
  tail -n 5 "$work/programs.log"
  return 1
}

start_from_entry org.wordkit.Wordkeep "$work/words.note"
check "the editor's desktop entry opens the note file: main window and entry dialog, no open dialog" \
  wait_for_windows "$started" "$(printf '%s\n' '일본어 단어 암기장' '일어 단어 노트장~~~~~ ver 1.0' | sort | paste -sd'|')"
check "... started as /usr/bin/wordkeep" \
  test "$(readlink "/proc/$started/exe")" = /usr/bin/wordkeep
# "일어 사전 찾기" in the entry dialog opens a dictionary window, which the installed helper
# shows. The button stands in the dialog's lower panel (dialog units: the dialog is 292 wide,
# 170 high with the panel and 80 without; the panel's switch and the button are placed there).
editor_helper=""
dialog=""
for w in $(xdotool search --onlyvisible --pid "$started" 2>/dev/null); do
  [ "$(xdotool getwindowname "$w")" = '일본어 단어 암기장' ] && dialog=$w
done
if [ -n "$dialog" ]; then
  geometry() {
    xwininfo -id "$dialog" | awk -F: '/Absolute upper-left [XY]|Width|Height/ {gsub(/ /, "", $2); printf "%s ", $2}'
  }
  read -r x y w h < <(geometry)
  if [ $((h * 292 / w)) -lt 120 ]; then  # the lower panel is folded: open it
    xdotool mousemove $((x + w * 241 / 292)) $((y + h * 69 / 80)) click 1
    sleep 0.5
    read -r x y w h < <(geometry)
  fi
  xdotool mousemove $((x + w * 269 / 292)) $((y + h * 123 / 170)) click 1
  for _ in $(seq 150); do
    dictionary=$(xdotool search --onlyvisible --name '^Naver 사전$' 2>/dev/null | head -1)
    [ -n "$dictionary" ] && break
    sleep 0.1
  done
  if [ -n "$dictionary" ]; then
    editor_helper=$(readlink "/proc/$(xdotool getwindowpid "$dictionary")/exe")
  fi
fi
check "the editor's dictionary window comes from $helper_path" test "$editor_helper" = "$helper_path"
kill "$started" 2>/dev/null
wait "$started" 2>/dev/null
for _ in $(seq 50); do
  [ -z "$(xdotool search --onlyvisible --name '^Naver 사전$' 2>/dev/null)" ] && break
  sleep 0.1
done

if [ -f /usr/share/applications/org.wordkit.Flashpal.desktop ]; then
  # Started from the menu, it takes its own folder even where the launcher's folder holds a
  # word book of that name.
  printf '\xff\xfe' >"$work/elsewhere/notebook.note"
  start_from_entry org.wordkit.Flashpal ""
  folder=$XDG_DATA_HOME/Wordkit/Flashpal
  for _ in $(seq 150); do
    [ -n "$(visible_windows "$started")" ] && break
    sleep 0.1
  done
  companion_program=$(readlink "/proc/$started/exe")
  companion_windows=$(visible_windows "$started")
  check "the companion's desktop entry starts /usr/bin/flashpal" test "$companion_program" = /usr/bin/flashpal
  check "... and it shows a window" test -n "$companion_windows"
  for file in backpic.png talk.png notebook.note; do
    [ -f "/usr/share/wordkit/$file" ] &&
      check "the companion's folder got $file" cmp "$folder/$file" "/usr/share/wordkit/$file"
  done
  # "로그인할 때 시작", the menu's fifth item (its headings count), writes the login start entry
  # with the installed entry's Exec, and chosen again removes it.
  login_entry=$XDG_CONFIG_HOME/autostart/org.wordkit.Flashpal.desktop
  menu_item() {  # the number of Down presses that reach the item in the character's menu
    read -r x y w h < <(xwininfo -id "$character" |
      awk -F: '/Absolute upper-left [XY]|Width|Height/ {gsub(/ /, "", $2); printf "%s ", $2}')
    xdotool mousemove $((x + w / 2)) $((y + h / 4)) click 3
    sleep 0.5
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
  }
  wait_for() {  # condition...
    for _ in $(seq 50); do "$@" && return 0; sleep 0.1; done
    return 1
  }
  helper_program=""
  if character=$(window_of_size "$started" "$(png_size /usr/share/wordkit/backpic.png)"); then
    menu_item 5
    check "\"로그인할 때 시작\" writes $login_entry" wait_for test -f "$login_entry"
    check "... starting the installed entry's command at login" bash -c "
      grep -qx 'Exec=$(sed -n 's/^Exec=//p' /usr/share/applications/org.wordkit.Flashpal.desktop)' '$login_entry' &&
      grep -qx 'X-GNOME-Autostart-enabled=true' '$login_entry' &&
      desktop-file-validate '$login_entry'"
    menu_item 5
    check "... and chosen again removes it" wait_for test ! -e "$login_entry"

    # A second companion on this display brings the first forward and ends at once.
    (cd "$work/elsewhere" && QT_QPA_PLATFORM=xcb exec timeout 20 /usr/bin/flashpal --user-folder) \
      >>"$work/programs.log" 2>&1
    second=$?
    check "a second companion ends at once with status 0 (got $second)" test "$second" -eq 0
    check "... and the first one stays" kill -0 "$started"

    # "네이버 사전 띄우기", the menu's seventh item, opens a dictionary window, which the helper
    # shows: the installed one.
    menu_item 7
    for _ in $(seq 150); do
      dictionary=$(xdotool search --onlyvisible --name '^Naver 사전$' 2>/dev/null | head -1)
      [ -n "$dictionary" ] && break
      sleep 0.1
    done
    if [ -n "$dictionary" ]; then
      helper=$(xdotool getwindowpid "$dictionary")
      helper_program=$(readlink "/proc/$helper/exe")
    fi
  fi
  check "the companion's dictionary window comes from $helper_path" test "$helper_program" = "$helper_path"

  # A companion that crashed leaves no lock behind: the next one starts.
  kill -KILL "$started" 2>/dev/null
  wait "$started" 2>/dev/null
  start_from_entry org.wordkit.Flashpal ""
  for _ in $(seq 100); do [ -n "$(visible_windows "$started")" ] && break; sleep 0.1; done
  check "after a crashed companion the next one starts and shows its window" \
    test -n "$(visible_windows "$started")"
  kill "$started" 2>/dev/null
fi
for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
pids=()
# The helper ends with its program; one that does not is ended here, and reported.
if [ -n "${helper:-}" ]; then
  for _ in $(seq 50); do kill -0 "$helper" 2>/dev/null || break; sleep 0.1; done
  check "the dictionary helper ended with the companion" bash -c "! kill -0 $helper 2>/dev/null"
  kill "$helper" 2>/dev/null
fi

remove_package
for name in "${names[@]}"; do
  check "dpkg knows no $name any more" \
    bash -c "! dpkg-query -W -f='\${Status}' $name 2>/dev/null | grep -q 'ok installed'"
done
left=()
while read -r path; do
  grep -qxF "$path" "$work/new-paths" && [ -e "$path" ] && left+=("$path")
done <"$work/package-paths"
check "none of the package's paths is left (${#left[@]} left)" test ${#left[@]} -eq 0
[ ${#left[@]} -eq 0 ] || printf '     %s\n' "${left[@]}"
check "the note type is gone from the MIME database" test ! -e /usr/share/mime/application/x-wordkit-note.xml
check "no program is named for note files any more" \
  test -z "$(xdg-mime query default application/x-wordkit-note)"

[ "$failures" -eq 0 ]
