#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# dictionary_windows.sh DICTIONARY_OWNER [SCREENSHOT]: a program's dictionary window on a real X
# display with a window manager. The helper's window belongs to the owner's main window
# (transient for it, so kept above it), and it goes when the owner is killed. Its frame, title
# bar included, stands in the work area wherever the owner is; a further window one title-bar
# height down and right of the one before. With a file name
# it leaves a screenshot of the dictionary window on the loopback page there.
# Exits 77 (skipped) without a display.
set -uo pipefail
owner_program=${1:?usage: dictionary_windows.sh DICTIONARY_OWNER [SCREENSHOT]}
screenshot=${2:-}
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }
for tool in xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done

work=$(mktemp -d)
python3 -c 'import html, http.server, sys
class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path == "/painted":  # asked by the page once its first frame is drawn
            print("painted", flush=True); self.send_response(204); self.end_headers(); return
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8"); self.end_headers()
        self.wfile.write(("<html><body style=\"font-family: sans-serif\"><h2>水 <small>みず</small></h2>"
                          "<p>물</p><p><code>" + html.escape(self.path) + "</code></p>"
                          "<p>dictionary</p><script>requestAnimationFrame(() => requestAnimationFrame("
                          "() => fetch(\"/painted\")))</script></body></html>").encode())
    def log_message(self, *args): pass
server = http.server.HTTPServer(("127.0.0.1", 0), Page)
print(server.server_port, flush=True)
server.serve_forever()' >"$work/server" &
server=$!
trap 'kill $server $owner 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/../support/desktop.sh"

eventually grep -q . "$work/server"
export WORDKIT_DICTIONARY_URL="http://127.0.0.1:$(head -n1 "$work/server")"

QT_QPA_PLATFORM=xcb "$owner_program" >"$work/out" 2>"$work/log" &
owner=$!
helper=""
helper_started() { helper=$(awk '/^helper / {print $2}' "$work/out"); [ -n "$helper" ]; }
helper_gone() { ! kill -0 "${helper:-0}" 2>/dev/null; }
eventually helper_started ||
  { echo "FAIL the dictionary window did not show its page"; cat "$work/log"; exit 1; }

main="" dictionary=""
for _ in $(seq 100); do
  main=$(xdotool search --pid "$owner" --name '^dictionary owner$' 2>/dev/null | head -1)
  dictionary=$(xdotool search --pid "$helper" --name '^Naver 사전$' 2>/dev/null | head -1)
  [ -n "$main" ] && [ -n "$dictionary" ] && break
  sleep 0.1
done
check "the owner's window is there" [ -n "$main" ]
check "the dictionary window is there" [ -n "$dictionary" ]
transient=$(xprop -id "$dictionary" WM_TRANSIENT_FOR 2>/dev/null | awk '{print $NF}')
check "the dictionary window belongs to the owner's window (transient for $transient, owner $main)" [ "$((transient))" = "$main" ]

# _MOTIF_WM_HINTS: flags, functions, decorations. Only the close box (0x20), no minimise (0x08),
# maximise (0x10) or all (0x01); openbox, which keeps minimise whatever is asked, leaves out
# maximise.
functions=$(xprop -id "$dictionary" _MOTIF_WM_HINTS | awk -F'[=,]' '{gsub(/ /, "", $3); print $3}')
check "the dictionary window asks for its close box only (functions $functions)" \
  [ $((functions & 0x39)) -eq $((0x20)) ]
check "the dictionary window asks for no task-bar button of its own" \
  bash -c "xprop -id $dictionary _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR"
check "the dictionary window cannot be maximised" \
  bash -c "! xprop -id $dictionary _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE"

# A minimise, which openbox offers whatever the window asks, is undone at once, and the owner's
# window, which the window manager iconified with it, comes back too.
xdotool windowminimize "$dictionary"
handled "$dictionary" "$main"
eventually viewable "$dictionary" "$main"
check "a minimised dictionary window comes back, and the owner's window with it" \
  viewable "$dictionary" "$main"

if [ -n "$screenshot" ]; then
  # Once the page has drawn a frame and the helper has handled what came before, it is on the
  # screen.
  eventually grep -q '^painted$' "$work/server" && handled "$dictionary"
  "$(dirname "$0")/screenshot.sh" "$screenshot" "$dictionary"
fi

kill -9 "$owner"
wait "$owner" 2>/dev/null
eventually helper_gone
check "the helper and its window go with the killed owner" helper_gone

# Where the windows stand: each frame, title bar included, wholly in the work area; a second
# window one title-bar height down and right of the first.
read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,/ /g' | awk '{print $1, $2, $3, $4}')
frame() {  # window: x y width height of its frame
  local extents left right top bottom x y w h
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  read -r x y w h < <(xwininfo -id "$1" | awk -F: '/Absolute upper-left X/ {x=$2} /Absolute upper-left Y/ {y=$2}
    /Width/ {w=$2} /Height/ {h=$2} END {print x+0, y+0, w+0, h+0}')
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) $top"
}
helper_windows() { xdotool search --pid "${helper:-0}" --name '^Naver 사전$' 2>/dev/null | sort -n; }
opened_at_least() { [ "$(helper_windows | wc -l)" -ge "$1" ]; }
start_owner() {  # owner x, y, count; then waits until the windows are placed
  QT_QPA_PLATFORM=xcb "$owner_program" "$@" >"$work/out" 2>"$work/log" &
  owner=$!
  helper=""
  eventually helper_started
  # Placed once the window manager and the helper have handled what opening them brought.
  eventually opened_at_least "$3" && handled $(helper_windows)
}
stop_owner() {
  kill "$owner" 2>/dev/null
  wait "$owner" 2>/dev/null
  eventually helper_gone
}
inside_work_area() {  # x y width height
  [ "$1" -ge "$ax" ] && [ "$2" -ge "$ay" ] && [ $(($1 + $3)) -le $((ax + aw)) ] && [ $(($2 + $4)) -le $((ay + ah)) ]
}
# The windows are placed once their frames are known: waited for, as long as a loaded machine
# takes.
frame_inside() {
  local x y w h
  read -r x y w h _ < <(frame "$1")
  inside_work_area "$x" "$y" "$w" "$h"
}
for place in "1100 900" "0 0"; do
  start_owner $place 1
  # On a loaded machine the helper's window may come after the owner has said it started.
  for _ in $(seq 200); do
    mapfile -t opened < <(helper_windows)
    [ -n "${opened[0]:-}" ] && frame_inside "${opened[0]}" && break
    sleep 0.1
  done
  read -r fx fy fw fh _ < <(frame "${opened[0]:-0}")
  check "a window of an owner at $place stands in the work area (frame $fx,$fy ${fw}x$fh)" \
    inside_work_area "$fx" "$fy" "$fw" "$fh"
  stop_owner
done
# Told to leave its owner's window clear, a window stands beside it, not over it.
start_owner 900 700 1 keep-clear
read -r ox oy ow oh _ < <(frame "$(xdotool search --pid "$owner" --name '^dictionary owner$' | head -1)")
apart() {  # x y width height: true when that frame and the owner's do not meet
  [ $(($1 + $3)) -le "$ox" ] || [ "$1" -ge $((ox + ow)) ] || [ $(($2 + $4)) -le "$oy" ] ||
    [ "$2" -ge $((oy + oh)) ]
}
for _ in $(seq 200); do
  mapfile -t opened < <(helper_windows)
  if [ -n "${opened[0]:-}" ]; then
    read -r fx fy fw fh _ < <(frame "${opened[0]}")
    inside_work_area "$fx" "$fy" "$fw" "$fh" && apart "$fx" "$fy" "$fw" "$fh" && break
  fi
  sleep 0.1
done
read -r fx fy fw fh _ < <(frame "${opened[0]:-0}")
check "a window told to keep its owner clear stands beside it (frame $fx,$fy ${fw}x$fh, owner $ox,$oy ${ow}x$oh)" \
  bash -c "$(declare -f apart inside_work_area); ax=$ax ay=$ay aw=$aw ah=$ah ox=$ox oy=$oy ow=$ow oh=$oh; inside_work_area $fx $fy $fw $fh && apart $fx $fy $fw $fh"
stop_owner
start_owner 100 100 2
for _ in $(seq 200); do
  mapfile -t opened < <(helper_windows)
  [ "${#opened[@]}" -ge 2 ] || { sleep 0.1; continue; }
  read -r x1 y1 _ _ title < <(frame "${opened[0]:-0}")
  read -r x2 y2 _ _ _ < <(frame "${opened[1]:-0}")
  [ "$((x2 - x1)),$((y2 - y1))" = "$title,$title" ] && [ "$title" -gt 0 ] && break
  sleep 0.1
done
read -r x1 y1 _ _ title < <(frame "${opened[0]:-0}")
read -r x2 y2 _ _ _ < <(frame "${opened[1]:-0}")
check "a second window stands one title bar ($title) down and right of the first ($x1,$y1 and $x2,$y2)" \
  [ "$((x2 - x1)),$((y2 - y1))" = "$title,$title" ]
stop_owner
exit $((failures > 0))
