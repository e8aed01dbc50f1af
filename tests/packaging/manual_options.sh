#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# manual_options.sh PROGRAM MANUAL: every command and option that `PROGRAM --help` names is in
# the manual page too, so the two do not drift apart; and the page points to the kit's other
# programs in a SEE ALSO section (관련 항목 in a Korean page).
set -uo pipefail
program=${1:?usage: manual_options.sh PROGRAM MANUAL}
manual=${2:?}
name=$(basename "$program")
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help) || { echo "FAIL $name --help"; exit 1; }
missing=0
# Options as --name and -x, commands as in "wordnote export FILE" at a line's start; in roff a
# dash is written \-, and a word counts where no letter or dash follows it.
for word in $(grep -oE -- '(^| |\[)--?[a-z][a-z-]*' <<<"$help" | tr -d ' [' | sort -u) \
  $(grep -oE "^$name [a-z]+ [A-Z[]" <<<"$help" | awk '{print $2}' | sort -u); do
  roff=${word//-/\\-}
  if grep -qP -- "\\Q$roff\\E(?![a-z]|\\\\-)" "$manual"; then
    echo "ok   $word"
  else
    echo "FAIL $word is not in the manual page"
    missing=$((missing + 1))
  fi
done
if sed -n '/^\.SH \(SEE ALSO\|관련 항목\)/,/^\.SH/p' "$manual" | grep -qE '^\.BR [a-z]+ \(1\)'; then
  echo "ok   SEE ALSO"
else
  echo "FAIL the manual page has no SEE ALSO section naming another page"
  missing=$((missing + 1))
fi
[ "$missing" -eq 0 ]
