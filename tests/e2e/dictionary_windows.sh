#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# dictionary_windows.sh DICTIONARY_OWNER [SCREENSHOT]: a program's dictionary window on a real X
# display with a window manager. The helper's window belongs to the owner's main window
# (transient for it, so kept above it), and it goes when the owner is killed. With a file name
# it leaves a screenshot of the dictionary window on the loopback page there.
# Exits 77 (skipped) without a display.
set -uo pipefail
owner_program=${1:?usage: dictionary_windows.sh DICTIONARY_OWNER [SCREENSHOT]}
screenshot=${2:-}
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }
for tool in xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done

work=$(mktemp -d)
python3 -c 'import html, http.server, sys
class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8"); self.end_headers()
        self.wfile.write(("<html><body style=\"font-family: sans-serif\"><h2>水 <small>みず</small></h2>"
                          "<p>물</p><p><code>" + html.escape(self.path) + "</code></p>"
                          "<p>dictionary</p></body></html>").encode())
    def log_message(self, *args): pass
server = http.server.HTTPServer(("127.0.0.1", 0), Page)
print(server.server_port, flush=True)
server.serve_forever()' >"$work/port" &
server=$!
trap 'kill $server $owner 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
export WORDKIT_DICTIONARY_URL="http://127.0.0.1:$(cat "$work/port")"

QT_QPA_PLATFORM=xcb "$owner_program" >"$work/out" 2>"$work/log" &
owner=$!
helper=""
for _ in $(seq 200); do
  helper=$(awk '/^helper / {print $2}' "$work/out")
  [ -n "$helper" ] && break
  sleep 0.1
done
[ -n "$helper" ] || { echo "FAIL the dictionary window did not show its page"; cat "$work/log"; exit 1; }

. "$(dirname "$0")/../support/checks.sh"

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

if [ -n "$screenshot" ]; then
  sleep 1  # the page's first paint
  "$(dirname "$0")/screenshot.sh" "$screenshot" "$dictionary"
fi

kill -9 "$owner"
wait "$owner" 2>/dev/null
gone=no
for _ in $(seq 100); do
  if ! kill -0 "$helper" 2>/dev/null; then gone=yes; break; fi
  sleep 0.1
done
check "the helper and its window go with the killed owner" [ "$gone" = yes ]
exit $((failures > 0))
