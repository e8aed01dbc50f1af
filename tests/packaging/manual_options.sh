#!/usr/bin/env bash
# manual_options.sh WORDNOTE MANUAL: every command and option that `wordnote --help` names is in
# the manual page too, so the two do not drift apart.
set -uo pipefail
wordnote=${1:?usage: manual_options.sh WORDNOTE MANUAL}
manual=${2:?}
help=$("$wordnote" --help) || { echo "FAIL wordnote --help"; exit 1; }
missing=0
# Options as --name and -x, commands as in "wordnote export FILE" at a line's start; in roff a
# dash is written \-, and a word counts where no letter or dash follows it.
for word in $(grep -oE -- '(^| |\[)--?[a-z][a-z-]*' <<<"$help" | tr -d ' [' | sort -u) \
  $(grep -oE '^wordnote [a-z]+ [A-Z[]' <<<"$help" | awk '{print $2}' | sort -u); do
  roff=${word//-/\\-}
  if grep -qP -- "\\Q$roff\\E(?![a-z]|\\\\-)" "$manual"; then
    echo "ok   $word"
  else
    echo "FAIL $word is not in the manual page"
    missing=$((missing + 1))
  fi
done
[ "$missing" -eq 0 ]
