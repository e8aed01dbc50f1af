#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# spdx_lines_check.sh CHECKER: the licence line check passes a tree whose sources all carry the
# line (C++, CMake, a script with "#!" first), fails one where a source lacks it and names that
# file, and leaves files that are no sources alone; without --check it adds the missing line.
set -uo pipefail
checker=${1:?usage: spdx_lines_check.sh CHECKER}
. "$(dirname "$0")/../support/checks.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
line='SPDX-License-Identifier: GPL-3.0-or-later'
mkdir -p "$tree/src" "$tree/tests/data" "$tree/build-x"
printf '// %s\n#pragma once\n' "$line" >"$tree/src/a.h"
printf '# %s\nadd_library(a a.cpp)\n' "$line" >"$tree/src/CMakeLists.txt"
printf '#!/bin/sh\n# %s\necho run\n' "$line" >"$tree/run"
printf 'plain notes\n' >"$tree/README.md"
printf 'not a source\n' >"$tree/tests/data/words.sh"
printf 'int x;\n' >"$tree/build-x/gen.cpp"
check "a tree whose sources all carry the line passes" python3 "$checker" --check "$tree"
printf 'int main() { return 0; }\n' >"$tree/src/main.cpp"
printf '#!/usr/bin/env python3\nprint(1)\n' >"$tree/make"
python3 "$checker" --check "$tree" >"$tree.out" 2>&1
status=$?
check "a source without the line fails the check (status $status)" test "$status" -eq 1
check "... which names it and nothing else" \
  test "$(grep -E '^  ' "$tree.out" | sort | tr -d ' ' | paste -sd,)" = "make,src/main.cpp"
rm -f "$tree.out"
python3 "$checker" "$tree" >/dev/null
check "without --check the line is added, after a #! line" bash -c "
  test \"\$(head -1 '$tree/src/main.cpp')\" = '// $line' &&
  test \"\$(sed -n 2p '$tree/make')\" = '# $line' &&
  python3 '$checker' --check '$tree'"
[ "$failures" -eq 0 ]
