#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make_changelog.sh SOURCE_DIR VERSION MAINTAINER OUT: the package's changelog, written from the
# project's history, newest first: one entry for this version whose items are the commits'
# subjects, dated by the newest commit (so the same history makes the same bytes), compressed
# as Debian keeps it (gzip -9n). Outside a git checkout the entry says only the version.
set -euo pipefail
source_dir=${1:?usage: make_changelog.sh SOURCE_DIR VERSION MAINTAINER OUT}
version=${2:?}
maintainer=${3:?}
out=${4:?}
text=$(mktemp)
trap 'rm -f "$text"' EXIT
{
  echo "wordkit ($version) unstable; urgency=medium"
  echo
  if git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    # Merges only join lines of work; their subjects say nothing of the changes.
    git -C "$source_dir" log --no-merges --format='%s' |
      while IFS= read -r subject; do
        [ -n "$subject" ] || continue
        printf '%s\n' "$subject" | fold -s -w 74 | sed 's/ *$//; 1s/^/  * /; 2,$s/^/    /'
      done
    date=$(git -C "$source_dir" log -1 --format='%aD')
  else
    echo "  * Wordkit $version."
    date=$(date -R -u -d "@${SOURCE_DATE_EPOCH:-0}")
  fi
  echo
  echo " -- $maintainer  $date"
} >"$text"
gzip -9nc "$text" >"$out"
