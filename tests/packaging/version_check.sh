#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# version_check.sh VERSION SOURCE_DIR: the version the programs show (project(VERSION)) is the
# newest entry of debian/changelog, which dpkg-parsechangelog reads whole (a trailer it cannot
# parse fails here), and the newest release of every metainfo file.
set -uo pipefail
version=${1:?usage: version_check.sh VERSION SOURCE_DIR}
source_dir=${2:?}
. "$(dirname "$0")/../support/checks.sh"

check "dpkg-parsechangelog reads every entry of debian/changelog" \
  dpkg-parsechangelog -l "$source_dir/debian/changelog" --all
check "the newest changelog entry is version $version" \
  test "$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)" = "$version"
for metainfo in "$source_dir"/packaging/*.metainfo.xml; do
  check "the newest release in $(basename "$metainfo") is $version" test \
    "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n1)" = "$version"
done
[ "$failures" -eq 0 ]
