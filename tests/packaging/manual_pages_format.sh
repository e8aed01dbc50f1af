#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# manual_pages_format.sh PAGE...: man formats each page without a warning, in a UTF-8 locale as
# a Korean desktop has (the Korean pages hold Hangul, which an ASCII terminal cannot show).
set -uo pipefail
. "$(dirname "$0")/../support/checks.sh"
for page in "$@"; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  check "man -l $page without warnings" bash -c '[ -z "$1" ] || { echo "$1"; exit 1; }' _ "$out"
done
[ "$failures" -eq 0 ]
