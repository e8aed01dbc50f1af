# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the desktop checks, which wait for the window manager on a real X display.

desktop_support=$(dirname "${BASH_SOURCE[0]}")

# Makes a window the active one, waiting for the window manager (slow under the sanitizers).
activate() {
  local _
  for _ in $(seq 200); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    xdotool windowactivate "$1" 2>/dev/null
    sleep 0.1
  done
  return 1
}

# True when every window given is mapped and can be seen.
viewable() {
  local w
  for w in "$@"; do
    xwininfo -id "$w" 2>/dev/null | grep -q IsViewable || return 1
  done
}

# Returns once the window manager and the program of each window given have handled every event
# sent to them before (the keys and clicks of xdotool, which has returned): what they brought is
# done by then, or is not going to be. Says what did not answer when one does not.
handled() {  # window...
  /usr/bin/python3 "$desktop_support/x_desktop.py" handled "$@"
}
