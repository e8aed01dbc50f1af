# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell tests. `check DESCRIPTION COMMAND...` runs the command in this shell,
# prints "ok" or "FAIL" with the description (and on failure what the command printed), and
# counts the failures in $failures.
failures=0
check() {
  local what=$1 log
  shift
  log=$(mktemp)
  if "$@" >"$log" 2>&1; then
    echo "ok   $what"
  else
    echo "FAIL $what"
    sed 's/^/     /' "$log"
    failures=$((failures + 1))
  fi
  rm -f "$log"
}

# `eventually COMMAND...` runs the command until it succeeds, for 20 s at most: for what the window
# manager and the programs do in their own time, which a loaded machine stretches.
eventually() {
  local _
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}
