#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""spdx_lines.py [--check] [ROOT]: every source file of the kit names its licence in its first
line (the second, after a "#!" line): "// SPDX-License-Identifier: GPL-3.0-or-later" in C++,
"# SPDX-License-Identifier: GPL-3.0-or-later" in CMake, shell and Python. Without --check the
line is added where it is missing; with it, the files that lack it are listed and the exit
status is 1."""

import os
import sys

LICENCE = "SPDX-License-Identifier: GPL-3.0-or-later"
SKIPPED_FOLDERS = {".git", "__pycache__", "data", "corpus", "import-corpus", "corpus-run"}
CPP_ENDINGS = (".cpp", ".h", ".h.in")
HASH_ENDINGS = (".cmake", ".py", ".sh")


def comment_of(path):
    """The comment mark of a source file, or None for a file that is no source."""
    name = os.path.basename(path)
    if name.endswith(CPP_ENDINGS):
        return "//"
    if name == "CMakeLists.txt" or name.endswith(HASH_ENDINGS):
        return "#"
    if "." not in name:
        with open(path, "rb") as file:
            if file.read(2) == b"#!":
                return "#"
    return None


def source_files(root):
    for folder, folders, names in os.walk(root):
        folders[:] = sorted(
            f for f in folders if f not in SKIPPED_FOLDERS and not f.startswith("build")
            and not (folder == root and f == "out"))
        for name in sorted(names):
            path = os.path.join(folder, name)
            if os.path.isfile(path) and not os.path.islink(path):
                mark = comment_of(path)
                if mark is not None:
                    yield path, mark


def licence_line_index(lines):
    return 1 if lines and lines[0].startswith("#!") else 0


def has_line(lines, mark):
    index = licence_line_index(lines)
    return len(lines) > index and lines[index].rstrip("\n") == f"{mark} {LICENCE}"


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    root = os.path.abspath(rest[0] if rest else os.path.join(os.path.dirname(__file__), ".."))
    missing = []
    for path, mark in source_files(root):
        with open(path, encoding="utf-8") as file:
            lines = file.readlines()
        if has_line(lines, mark):
            continue
        missing.append(os.path.relpath(path, root))
        if not check:
            lines.insert(licence_line_index(lines), f"{mark} {LICENCE}\n")
            with open(path, "w", encoding="utf-8") as file:
                file.writelines(lines)
    if check and missing:
        print(f"These source files lack the line '<comment> {LICENCE}' at their top:")
        for path in missing:
            print(f"  {path}")
        print("Run tools/spdx_lines.py to add it.")
        return 1
    if not check:
        print(f"added the licence line to {len(missing)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
