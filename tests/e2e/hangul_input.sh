#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# hangul_input.sh WORDKEEP [ibus|fcitx5]: Hangul typed through a real input method (ibus or
# fcitx5 with its Hangul engine, in Hangul mode from the start) into the editor's entry dialog,
# with real key presses and mouse clicks. A field is left by a click while its last syllable is
# still being composed: ibus commits that syllable once more as the focus moves, fcitx5 commits
# it once; either way it must be in the field it was typed in and nowhere else. The word added
# at once is checked in the saved note file.
# Exits 77 (skipped) without a display or when the input method cannot start here.
set -uo pipefail
editor=${1:?usage: hangul_input.sh WORDKEEP [ibus|fcitx5]}
method=${2:-ibus}
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }
case $method in
  ibus) needed=(ibus-daemon ibus gsettings) engine=/usr/share/ibus/component/hangul.xml ;;
  fcitx5) needed=(fcitx5 fcitx5-remote) engine=/usr/share/fcitx5/addon/hangul.conf ;;
  *) echo "unknown input method $method" >&2; exit 2 ;;
esac
for tool in xdotool xwininfo dbus-run-session iconv "${needed[@]}"; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
[ -e "$engine" ] || { echo "the Hangul engine of $method is missing: skipped"; exit 77; }
if [ "$method" = fcitx5 ] &&
  ! compgen -G "/usr/lib/*/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so" >/dev/null; then
  echo "fcitx5's Qt 6 frontend is missing: skipped"
  exit 77
fi
# The input method talks over a session bus of its own, gone when the test ends.
if [ -z "${WORDKIT_PRIVATE_BUS:-}" ]; then
  WORDKIT_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
# Settings, the input method's address and its caches live in the test's own folder.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME"

start_ibus() {
  # Settings go to a key file, which the engine reads as well.
  export GSETTINGS_BACKEND=keyfile
  gsettings set org.freedesktop.ibus.engine.hangul initial-input-mode hangul &&
    gsettings set org.freedesktop.ibus.engine.hangul hangul-keyboard 2 || return 1
  ibus-daemon --panel=disable --emoji-extension=disable >"$work/im.log" 2>&1 &
  pids+=($!)
  local _
  for _ in $(seq 100); do
    ibus engine hangul >/dev/null 2>&1 && [ "$(ibus engine 2>/dev/null)" = hangul ] && return 0
    sleep 0.1
  done
  return 1
}

start_fcitx5() {
  # Hangul is the only input method and is on in every new field.
  mkdir -p "$XDG_CONFIG_HOME/fcitx5/conf"
  printf '[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=hangul\n\n[Groups/0/Items/0]\nName=hangul\nLayout=\n\n[GroupOrder]\n0=Default\n' \
    >"$XDG_CONFIG_HOME/fcitx5/profile"
  printf '[Behavior]\nActiveByDefault=True\n' >"$XDG_CONFIG_HOME/fcitx5/config"
  printf 'Keyboard=Dubeolsik\n' >"$XDG_CONFIG_HOME/fcitx5/conf/hangul.conf"
  fcitx5 --disable=all --enable=dbus,dbusfrontend,xcb,keyboard,hangul >"$work/im.log" 2>&1 &
  pids+=($!)
  local _
  for _ in $(seq 100); do
    # Asked before it owns its bus name, the bus would start a second one.
    grep -q "Loaded addon hangul" "$work/im.log" && fcitx5-remote >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

"start_$method" ||
  { echo "$method with its Hangul engine does not start here: skipped"; cat "$work/im.log"; exit 77; }

printf '\xff\xfe' >"$work/book.note"
# The editor asks the input method about each key and waits for its answer before it goes on,
# so once it has answered an X ping sent after a key, the input method's answer to the key is in.
IBUS_ENABLE_SYNC_MODE=1 FCITX_QT_USE_SYNC=1 \
  QT_IM_MODULE=${method%5} QT_QPA_PLATFORM=xcb "$editor" "$work/book.note" >"$work/log" 2>&1 &
editor_pid=$!
pids+=("$editor_pid")

. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/../support/desktop.sh"

window_named() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$editor_pid" --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w")" = "$1" ] && { echo "$w"; return; }
  done
}

dialog=""
dialog_shown() { dialog=$(window_named "일본어 단어 암기장"); [ -n "$dialog" ]; }
eventually dialog_shown || { echo "FAIL the entry dialog did not appear"; cat "$work/log"; exit 1; }
activate "$dialog" || { echo "FAIL the entry dialog does not take the focus"; exit 1; }

# The dialog starts with its lower panel closed: 292 x 80 dialog units. A point given in those
# units is clicked at the same share of the window's size.
width=$(xwininfo -id "$dialog" | awk '/Width:/ {print $2}')
height=$(xwininfo -id "$dialog" | awk '/Height:/ {print $2}')
# A click or a key is taken once the window manager and the editor have answered after it:
# each key, and each click that moves the focus while a syllable is composed, comes after the
# input method's answer to the key before.
click_at() {
  xdotool mousemove --window "$dialog" $((width * $1 / 292)) $((height * $2 / 80)) click 1
  handled "$dialog"
}
type_keys() {
  local key
  for key in $(grep -o . <<<"$1"); do
    xdotool key "$key"
    handled "$dialog"
  done
}

# 2-set layout: "ghk" is 화, "gksk" is 하나 (kana はな in the reading field), "rhdiddl" is 고양이.
click_at 120 13  # word
# The editor asks fcitx5 for an input context of its own when a field first takes the focus,
# and keys typed before it has one go in as they are.
if [ "$method" = fcitx5 ]; then
  composing() { [ "$(fcitx5-remote 2>/dev/null)" = 2 ]; }
  eventually composing || { echo "FAIL fcitx5 never composes in the entry dialog"; exit 1; }
fi
type_keys ghk
click_at 120 26  # reading, while 화 is being composed
type_keys gksk
click_at 160 40  # meaning, while 나 is being composed
type_keys rhdiddl
click_at 31 64  # New word, while 이 is being composed

saved=""
book_saved() {
  saved=$(iconv -f UTF-16LE -t UTF-8 "$work/book.note" 2>/dev/null | sed '1s/^\xef\xbb\xbf//' | tr -d '\r')
  [ -n "$saved" ]
}
eventually book_saved
echo "saved: $saved"
IFS=';' read -r word reading meaning _ <<<"$saved"
check "the word is saved as typed (got \"$word\")" [ "$word" = "화" ]
check "the reading holds only what was typed in it (got \"$reading\")" [ "$reading" = "はな" ]
check "the meaning holds only what was typed in it (got \"$meaning\")" [ "$meaning" = "고양이" ]
[ "$failures" -eq 0 ] || cat "$work/log"
[ "$failures" -eq 0 ]
