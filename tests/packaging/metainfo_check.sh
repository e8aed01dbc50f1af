#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# metainfo_check.sh METAINFO [PREFIX] | --tree PREFIX: the AppStream validator's pedantic
# verdict on a metainfo file, or on the installed tree under PREFIX (which also pairs each
# metainfo with its desktop entry). Every note fails but two that the kit answers on purpose:
# - cid-contains-uppercase-letter, for an id that is its desktop entry's id letter for letter
#   (org.wordkit.Wordkeep): the desktop ids keep their capital, which users' autostart entries
#   and default applications name;
# - web-url-expected, for a file:///usr/share/wordkit/ address: the kit has no web site, so the
#   screenshots and the guide are the copies the packages install.
# Each metainfo's id must be its desktop id; with PREFIX, each such address must name a file
# installed under PREFIX (/usr, or a temporary prefix that stands for it).
set -uo pipefail
usage="usage: metainfo_check.sh METAINFO [PREFIX] | --tree PREFIX"
if [ "${1:-}" = --tree ]; then
  prefix=${2:?$usage}
  files=("$prefix"/share/metainfo/*.metainfo.xml)
  report=$(appstreamcli validate-tree --no-net --pedantic "$prefix" 2>&1)
else
  files=("${1:?$usage}")
  prefix=${2:-}
  report=$(appstreamcli validate --no-net --pedantic "${files[0]}" 2>&1)
fi
status=0

left=$(printf '%s\n' "$report" | awk '
  { line = $0; sub(/^[[:space:]]+/, "", line) }
  line !~ /^[EWIP]: / { next }
  line ~ /^P: [^:]+:[0-9]+: cid-contains-uppercase-letter / {
    split(line, f, " "); id = f[2]; sub(/:.*/, "", id)
    if (f[4] == id) next
  }
  line ~ /^E: [^:]+:[0-9]+: web-url-expected file:\/\/\/usr\/share\/wordkit\/[^ ]+$/ { next }
  { print line }')
if [ -n "$left" ]; then
  printf '%s\n' "$report"
  status=1
fi

for metainfo in "${files[@]}"; do
  id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo" | head -n1)
  launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)\.desktop</launchable>.*|\1|p' "$metainfo")
  if [ "$id" != "$launchable" ]; then
    echo "$metainfo: the id $id is not the desktop id $launchable"
    status=1
  fi
  [ -n "$prefix" ] || continue
  while read -r path; do
    if [ ! -f "$prefix/${path#/usr/}" ]; then
      echo "$metainfo names file://$path, which is not installed in $prefix"
      status=1
    fi
  done < <(grep -o 'file:///usr/[^<"]*' "$metainfo" | sed 's|^file://||')
done
exit $status
