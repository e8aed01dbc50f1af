#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# install_tree.sh BUILD_DIR "PROGRAMS" "DESKTOP_IDS" "SHIPPED_FILES": installs the build into a
# temporary prefix and checks what a desktop finds there: the programs, the shipped files under
# share/wordkit, desktop entries and metainfo that the AppStream tree check pairs up, every icon
# size, the note file type and the editor as its default application, the manual pages in
# English and Korean, wordnote working from the prefix in both languages, and (on a display)
# the companion making its per-user folder from the installed files. Everything lives in one temporary folder, removed at the end.
set -uo pipefail
build=${1:?usage: install_tree.sh BUILD_DIR PROGRAMS DESKTOP_IDS SHIPPED_FILES}
read -ra programs <<<"${2:-}"
read -ra ids <<<"${3:-}"
read -ra shipped <<<"${4:-}"
sizes=(16 22 24 32 48 64 128 256)

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL cmake --install"; exit 1; }

. "$(dirname "$0")/../support/checks.sh"
png_size() {  # the width x height in a PNG's header
  local bytes
  read -ra bytes < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((bytes[0] << 24) + (bytes[1] << 16) + (bytes[2] << 8) + bytes[3]))x$((
    (bytes[4] << 24) + (bytes[5] << 16) + (bytes[6] << 8) + bytes[7]))"
}

share=$prefix/share
for program in "${programs[@]}"; do
  check "bin/$program is a program" test -x "$prefix/bin/$program"
  check "... with its manual page" test -s "$share/man/man1/$program.1.gz"
  check "... and its Korean manual page" test -s "$share/man/ko/man1/$program.1.gz"
done
if [ -x "$prefix/bin/wordkeep" ] || [ -x "$prefix/bin/flashpal" ]; then
  check "the dictionary helper is in libexec/wordkit, not in bin" \
    bash -c "test -x '$prefix/libexec/wordkit/wordkit-dictionary' && test ! -e '$prefix/bin/wordkit-dictionary'"
fi
for file in "${shipped[@]}"; do
  check "share/wordkit/$file shipped" test -s "$share/wordkit/$file"
done
for id in "${ids[@]}"; do
  check "$id desktop entry" test -s "$share/applications/$id.desktop"
  check "$id metainfo" test -s "$share/metainfo/$id.metainfo.xml"
  check "$id scalable icon" test -s "$share/icons/hicolor/scalable/apps/$id.svg"
  for size in "${sizes[@]}"; do
    icon=$share/icons/hicolor/${size}x$size/apps/$id.png
    check "$id icon ${size}x$size" test "$(png_size "$icon" 2>/dev/null)" = "${size}x$size"
  done
done
if [ ${#ids[@]} -gt 0 ]; then
  check "note type scalable icon" test -s "$share/icons/hicolor/scalable/mimetypes/application-x-wordkit-note.svg"
  for size in "${sizes[@]}"; do
    icon=$share/icons/hicolor/${size}x$size/mimetypes/application-x-wordkit-note.png
    check "note type icon ${size}x$size" test "$(png_size "$icon" 2>/dev/null)" = "${size}x$size"
  done
fi
[ ${#ids[@]} -gt 0 ] && check "AppStream accepts the installed tree, whose screenshots and guide are there" \
  "$(dirname "$0")/metainfo_check.sh" --tree "$prefix"
check "wordnote manual page" bash -c "gzip -dc '$share/man/man1/wordnote.1.gz' | grep -q '^\.TH WORDNOTE 1'"

# The note type and its default application, as the desktop reads them from this prefix only.
export XDG_DATA_DIRS=$share:/usr/share XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
update-mime-database "$share/mime" >/dev/null 2>&1
printf '\xff\xfe' >"$work/words.note"
check "*.note files are application/x-wordkit-note" \
  test "$(gio info -a standard::content-type "$work/words.note" 2>&1 | awk '/content-type/ {print $2}')" \
  = application/x-wordkit-note
check "... with an icon of their own" bash -c "
  gio info -a standard::icon '$work/words.note' | grep -q 'application-x-wordkit-note'"
if [ -f "$share/applications/org.wordkit.Wordkeep.desktop" ]; then
  update-desktop-database "$share/applications" >/dev/null 2>&1
  check "the editor opens note files" \
    test "$(xdg-mime query default application/x-wordkit-note)" = org.wordkit.Wordkeep.desktop
fi

# wordnote from the prefix: its help, and the sample word book out and back in unchanged.
check "installed wordnote --help" bash -c "'$prefix/bin/wordnote' --help | grep -q 'wordnote export'"
check "... in Korean in a Korean locale, from the prefix's catalogue" bash -c "
  test -s '$share/locale/ko/LC_MESSAGES/wordkit.mo' &&
  LANGUAGE= LC_ALL= LC_MESSAGES= LANG=ko_KR.UTF-8 '$prefix/bin/wordnote' --help | grep -q '단어를 옮깁니다'"
check "installed wordnote exports and imports the sample word book" bash -c "
  '$prefix/bin/wordnote' export '$share/wordkit/notebook.note' -o '$work/words.tsv' &&
  '$prefix/bin/wordnote' import '$work/words.tsv' -o '$work/again.note' &&
  cmp '$work/again.note' '$share/wordkit/notebook.note'"

# The companion started with no argument outside a prepared folder fills its per-user folder
# from share/wordkit once, and keeps what the user put there.
if [ -x "$prefix/bin/flashpal" ] && [ -n "${DISPLAY:-}" ]; then
  folder=$work/data/Wordkit/Flashpal
  start_companion() {
    mkdir -p "$work/elsewhere"
    (cd "$work/elsewhere" && QT_QPA_PLATFORM=xcb exec "$prefix/bin/flashpal") >>"$work/flashpal.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
      [ -f "$folder/notebook.note" ] && xdotool search --pid "${pids[-1]}" >/dev/null 2>&1 && break
      sleep 0.1
    done
    kill "${pids[-1]}" 2>/dev/null
    wait "${pids[-1]}" 2>/dev/null
  }
  start_companion
  for file in backpic.png talk.png notebook.note; do
    if [ -f "$share/wordkit/$file" ]; then
      check "first start put $file into the companion's folder" cmp "$folder/$file" "$share/wordkit/$file"
    fi
  done
  printf '\xff\xfe' >"$folder/notebook.note"
  start_companion
  check "a later start keeps the user's own word book" \
    test "$(od -An -tx1 "$folder/notebook.note" | tr -d ' \n')" = fffe
fi
# xdg-open hands a note file to the installed editor, which lists it among its recent files.
if [ -f "$share/applications/org.wordkit.Wordkeep.desktop" ] && [ -n "${DISPLAY:-}" ]; then
  cp "$share/wordkit/notebook.note" "$work/opened.note"
  # Without a desktop environment xdg-open runs the editor itself and waits for it.
  PATH=$prefix/bin:$PATH QT_QPA_PLATFORM=xcb xdg-open "$work/opened.note" >>"$work/xdg-open.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    grep -qF "$work/opened.note" "$work/config/Wordkit/Wordkeep.conf" 2>/dev/null && break
    sleep 0.1
  done
  check "xdg-open of a note file puts it in the editor's recent files" \
    grep -qF "File1=$work/opened.note" "$work/config/Wordkit/Wordkeep.conf"
  for window in $(xdotool search --name '^일어 단어 노트장' 2>/dev/null); do
    editor_pid=$(xdotool getwindowpid "$window" 2>/dev/null) && kill "$editor_pid"
  done
fi
if [ -x "$prefix/bin/flashpal" ]; then
  check "the companion's --help names its folder, also without a display" bash -c "
    env -u DISPLAY -u WAYLAND_DISPLAY '$prefix/bin/flashpal' --help |
      grep -qF '$XDG_DATA_HOME/Wordkit/Flashpal'"
fi

[ "$failures" -eq 0 ]
