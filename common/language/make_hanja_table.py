#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns the kanji dictionary (kanjidic2.xml.gz) into the compiled table of Sino-Korean readings.

usage: make_hanja_table.py OUT.cpp [kanjidic2.xml.gz]
Without the dictionary the table is empty, and the programs say the readings are not available.
"""
import gzip
import sys
import xml.etree.ElementTree as ElementTree


def rows_of(path):
    rows = []
    with gzip.open(path, "rb") as stream:
        for _, element in ElementTree.iterparse(stream):
            if element.tag != "character":
                continue
            literal = element.findtext("literal")
            readings, meanings = [], []
            for group in element.iter("rmgroup"):
                for reading in group.iter("reading"):
                    if reading.get("r_type") == "korean_h" and reading.text not in readings:
                        readings.append(reading.text)
                for meaning in group.iter("meaning"):
                    if meaning.get("m_lang") in (None, "en"):
                        meanings.append(meaning.text)
            element.clear()
            if literal and len(literal) == 1 and (readings or meanings):
                # English meanings stand in only where there is no Korean reading.
                rows.append((ord(literal), ", ".join(readings), "" if readings else "; ".join(meanings)))
    rows.sort()
    return rows


def literal(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    out = sys.argv[1]
    rows = rows_of(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2] else []
    # The texts lie in one block and the rows hold offsets into it, so the table needs no
    # relocation at start-up and stays on disk until a reading is looked up.
    texts, offsets = [""], {"": 0}
    size = 1

    def offset_of(text):
        nonlocal size
        if text not in offsets:
            offsets[text] = size
            texts.append(text)
            size += len(text.encode("utf-8")) + 1
        return offsets[text]

    lines = ["    {0x%X, %d, %d}," % (code, offset_of(r), offset_of(m)) for code, r, m in rows]
    with open(out, "w", encoding="utf-8") as stream:
        stream.write("// Made at build time from the kanji dictionary; do not edit.\n")
        stream.write('#include "language/hanja_rows.h"\n\nnamespace wordkit::language {\n\n')
        stream.write("const char kHanjaTexts[] =\n")
        for text in texts:
            stream.write("    %s \"\\0\"\n" % literal(text))
        stream.write("    ;\n")
        stream.write("const HanjaRow kHanjaRows[] = {\n")
        stream.write("\n".join(lines) + "\n" if lines else "    {0, 0, 0},\n")
        stream.write("};\nconst std::size_t kHanjaRowCount = %d;\n\n}  // namespace wordkit::language\n" % len(rows))


main()
