#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The yardstick for wordnote export: a plain script that reads a note file with Python's
# UTF-16 codec and writes its words as tab-separated UTF-8 lines, quoting as wordnote does.
# Usage: plain_export.py FILE.note > FILE.tsv
import sys

QUOTED = set('\t\r\n",')


def field(text):
    if any(c in QUOTED for c in text):
        return '"' + text.replace('"', '""') + '"'
    return text


text = open(sys.argv[1], encoding="utf-16").read()
out = sys.stdout
for line in text.split("\r\n"):
    if not line:
        continue
    word, reading, meaning, count = (line.rstrip("\n").split(";", 3) + ["", "", ""])[:4]
    out.write(f"{field(word)}\t{field(reading)}\t{field(meaning)}\t{count}\n")
