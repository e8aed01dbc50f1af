#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# screenshot.sh OUT.png WINDOW...: a PNG of the screen cut to the windows given (X window ids)
# and their frames, for the README and for looking at a run afterwards. Needs DISPLAY, xwininfo
# and ImageMagick's import; says why and exits 0 without them, as a picture is no check.
set -uo pipefail
out=${1:?usage: screenshot.sh OUT.png WINDOW...}
shift
command -v import >/dev/null || { echo "no screenshot: ImageMagick's import is missing"; exit 0; }
left=100000 top=100000 right=0 bottom=0
for window in "$@"; do
  geometry=$(xwininfo -id "$window" 2>/dev/null) || continue
  value() { awk -v field="$1" -F: '$1 ~ field {gsub(/ /, "", $2); print $2}' <<<"$geometry"; }
  # The window manager's frame around it (left, right, top, bottom); none for menus, bubbles
  # and tray icons, which it does not manage.
  read -r fl fr ft fb < <(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null |
    awk -F' = ' 'NF == 2 {gsub(/,/, "", $2); print $2}')
  x=$(($(value 'Absolute upper-left X') - ${fl:-0})) y=$(($(value 'Absolute upper-left Y') - ${ft:-0}))
  w=$(($(value Width) + ${fl:-0} + ${fr:-0})) h=$(($(value Height) + ${ft:-0} + ${fb:-0}))
  ((x < left)) && left=$x
  ((y < top)) && top=$y
  ((x + w > right)) && right=$((x + w))
  ((y + h > bottom)) && bottom=$((y + h))
done
((right > left)) || { echo "no screenshot: none of the windows is on the screen"; exit 0; }
((left < 0)) && left=0
((top < 0)) && top=0
mkdir -p "$(dirname "$out")"
# A quiet desktop colour instead of black wherever no window is.
# xsetroot has the X server paint it before it returns (its display is closed in sync).
command -v xsetroot >/dev/null && xsetroot -solid '#5b7a99'
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out" &&
  echo "screenshot: $out"
