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
