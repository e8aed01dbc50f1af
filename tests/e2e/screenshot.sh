#!/usr/bin/env bash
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
  # The frame: the border and title bar lie between the absolute and the relative corner.
  border=$(value 'Relative upper-left X') title=$(value 'Relative upper-left Y')
  x=$(($(value 'Absolute upper-left X') - border)) y=$(($(value 'Absolute upper-left Y') - title))
  w=$(($(value Width) + 2 * border)) h=$(($(value Height) + title + border))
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
command -v xsetroot >/dev/null && xsetroot -solid '#5b7a99' && sleep 0.2
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out" &&
  echo "screenshot: $out"
