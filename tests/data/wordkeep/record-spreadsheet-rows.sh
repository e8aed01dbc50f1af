#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Records gnumeric-rows.txt: what Gnumeric puts on the clipboard (its UTF8_STRING target) for
# the cells A1:C4 of gnumeric-rows.csv, copied with Ctrl+C. Run it on a display with a window
# manager (tools/with-desktop) where gnumeric, xdotool and xclip are installed; the cell
# positions are those of Gnumeric 1.12's window at its first place under openbox.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
gnumeric "$here/gnumeric-rows.csv" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
for _ in $(seq 100); do
  xdotool search --pid "$pid" --name gnumeric-rows >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 3
xdotool mousemove 195 325 click 1
sleep 0.5
xdotool keydown shift mousemove 356 379 click 1 keyup shift
sleep 0.5
xdotool key ctrl+c
sleep 1
xclip -o -selection clipboard -t UTF8_STRING >"$here/gnumeric-rows.txt"
