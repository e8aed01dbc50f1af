#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns Unihan (Debian's unicode-data) into the compiled table of Sino-Korean readings, with
KANJIDIC2's English meanings (kanjidic-xml) for the kanji that Unihan gives no Korean reading.

usage: make_hanja_table.py OUT.cpp UNICODE_DATA_FOLDER|"" [kanjidic2.xml.gz|""]
Without Unihan the table is empty, and the programs say the readings are not available.

Each kanji's readings, the common ones first:
 1. Unihan's kHangul readings of the kanji marked as readings of the Korean education hanja (E),
    then those of its other forms (below), then its other kHangul readings, then theirs;
 2. where none of these has a kHangul reading, kKorean (Yale romanisation) of the kanji, then of
    its other forms.
The other forms are its Japanese old forms (the kJinmeiyoKanji and kJoyoKanji pairs, both ways,
and the few that Unihan does not pair, listed below), then its traditional, semantic, z- and
compatibility variants. A reading that is only another's word-initial form (이 beside 리) is left
out, unless it is an education reading (怒 노): the word's reading applies that rule itself. Compatibility ideographs read as the ideograph
they stand for.
"""
import bz2
import gzip
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

# Japanese new forms whose old form Unihan pairs with none of them, or whose own Korean reading
# is a different character's: 満 is 滿, 欠 (as in 欠席) is 缺.
OLD_FORMS = {
    "犠": "犧", "挙": "擧", "渓": "溪", "斎": "齋", "剤": "劑", "桟": "棧", "舎": "舍", "粛": "肅",
    "髄": "髓", "闘": "鬪", "縄": "繩", "弐": "貳", "舗": "舖", "満": "滿", "猟": "獵", "霊": "靈",
    "齢": "齡", "欠": "缺", "糸": "絲", "予": "豫", "弁": "辯", "缶": "罐",
}
VARIANT_FIELDS = ("kTraditionalVariant", "kSemanticVariant", "kZVariant", "kCompatibilityVariant")
CODE = re.compile(r"U\+([0-9A-F]{4,6})")


def unihan_fields(folder, *names):
    fields = {}
    for name in names:
        with bz2.open(os.path.join(folder, name), "rt", encoding="utf-8") as stream:
            for line in stream:
                if line.startswith("#") or not line.strip():
                    continue
                code, field, value = line.rstrip("\n").split("\t")
                fields.setdefault(int(code[2:], 16), {})[field] = value
    return fields


def compatibility_targets(folder):
    """Each compatibility ideograph and the ideograph it stands for (UnicodeData.txt)."""
    targets = {}
    with open(os.path.join(folder, "UnicodeData.txt"), encoding="utf-8") as stream:
        for line in stream:
            parts = line.split(";")
            if "COMPATIBILITY IDEOGRAPH" in parts[1] and re.fullmatch(r"[0-9A-F]+", parts[5]):
                targets[int(parts[0], 16)] = int(parts[5], 16)
    return targets


# Yale romanisation, as kKorean writes it, to Hangul.
INITIALS = [("KK", 1), ("TT", 4), ("PP", 8), ("SS", 10), ("CC", 13), ("CH", 14), ("KH", 15),
            ("TH", 16), ("PH", 17), ("K", 0), ("N", 2), ("T", 3), ("L", 5), ("M", 6), ("P", 7),
            ("S", 9), ("C", 12), ("H", 18)]
VOWELS = [("YWU", 17), ("YU", 17), ("YAY", 3), ("YEY", 7), ("WAY", 10), ("WEY", 15), ("AY", 1),
          ("YA", 2), ("EY", 5), ("YE", 6), ("WA", 9), ("OY", 11), ("YO", 12), ("WU", 13),
          ("WE", 14), ("WI", 16), ("UY", 19), ("A", 0), ("E", 4), ("O", 8), ("U", 18), ("I", 20)]
FINALS = {"": 0, "K": 1, "N": 4, "T": 7, "L": 8, "M": 16, "P": 17, "S": 19, "NG": 21, "C": 22}


def hangul_of_yale(syllable):
    initial, rest = 11, syllable
    for letters, index in INITIALS:
        if rest.startswith(letters):
            initial, rest = index, rest[len(letters):]
            break
    for letters, index in VOWELS:
        if rest.startswith(letters) and rest[len(letters):] in FINALS:
            return chr(0xAC00 + (initial * 21 + index) * 28 + FINALS[rest[len(letters):]])
    return None


def initial_sound_form(syllable):
    index = ord(syllable) - 0xAC00
    if not 0 <= index < 11172:
        return syllable
    initial, vowel, final = index // 588, index // 28 % 21, index % 28
    y_vowel = vowel in (2, 3, 6, 7, 12, 17, 20)
    if initial == 5:
        initial = 11 if y_vowel else 2
    elif initial == 2 and y_vowel:
        initial = 11
    return chr(0xAC00 + (initial * 21 + vowel) * 28 + final)


def readings_table(folder):
    fields = unihan_fields(folder, "Unihan_Readings.txt.bz2", "Unihan_Variants.txt.bz2",
                           "Unihan_OtherMappings.txt.bz2", "Unihan_IRGSources.txt.bz2")
    old_forms = {}
    for code, own in fields.items():
        # kJinmeiyoKanji "2010:U+58CA" on 壞: its jōyō new form is 壊. kJoyoKanji "U+525D" on 剥:
        # the form it stands in for.
        for field in ("kJinmeiyoKanji", "kJoyoKanji"):
            for other in (int(x, 16) for x in CODE.findall(own.get(field, ""))):
                old_forms.setdefault(other, []).append(code)
                old_forms.setdefault(code, []).append(other)
    for new, old in OLD_FORMS.items():
        old_forms.setdefault(ord(new), []).insert(0, ord(old))

    def others(code):
        found = list(old_forms.get(code, []))
        for field in VARIANT_FIELDS:
            found += [int(x, 16) for x in CODE.findall(fields.get(code, {}).get(field, ""))]
        return [c for i, c in enumerate(found) if c != code and c not in found[:i]]

    def hangul(code):
        entries = [e.split(":") for e in fields.get(code, {}).get("kHangul", "").split()]
        return [(syllable, "E" in sources) for syllable, sources in entries]

    def korean(code):
        syllables = (hangul_of_yale(s) for s in fields.get(code, {}).get("kKorean", "").split())
        return [s for s in syllables if s]

    table = {}
    for code in fields:
        own, theirs = hangul(code), [r for other in others(code) for r in hangul(other)]
        ordered = ([s for s, e in own if e] + [s for s, e in theirs if e] +
                   [s for s, e in own if not e] + [s for s, e in theirs if not e])
        if not ordered:
            ordered = korean(code) + [s for other in others(code) for s in korean(other)]
        unique = [s for i, s in enumerate(ordered) if s not in ordered[:i]]
        education = {s for s, e in own + theirs if e}
        readings = [s for s in unique if s in education or
                    not any(o != s and initial_sound_form(o) == s for o in unique)]
        if readings:
            table[code] = readings
    for compatibility, unified in compatibility_targets(folder).items():
        if unified in table:
            table[compatibility] = table[unified]
    joyo = {code for code, own in fields.items() if "kJoyoKanji" in own}
    return table, joyo


def meanings_of(path):
    meanings = {}
    with gzip.open(path, "rb") as stream:
        for _, element in ElementTree.iterparse(stream):
            if element.tag != "character":
                continue
            literal = element.findtext("literal")
            found = [m.text for m in element.iter("meaning") if m.get("m_lang") in (None, "en")]
            element.clear()
            if literal and len(literal) == 1 and found:
                meanings[ord(literal)] = "; ".join(found)
    return meanings


def literal(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    out, unicode_folder = sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else ""
    kanjidic = sys.argv[3] if len(sys.argv) > 3 else ""
    rows = []
    if unicode_folder:
        table, joyo = readings_table(unicode_folder)
        # English meanings only where Unihan has no Korean reading at all, and never for the
        # jōyō kanji: a learner of their Japanese is to see no English there.
        meanings = meanings_of(kanjidic) if kanjidic else {}
        for code in sorted(set(table) | set(meanings)):
            if code in table:
                rows.append((code, ", ".join(table[code]), ""))
            elif code not in joyo:
                rows.append((code, "", meanings[code]))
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
        stream.write("// Made at build time from Unihan and KANJIDIC2; do not edit.\n")
        stream.write('#include "language/hanja_rows.h"\n\nnamespace wordkit::language {\n\n')
        stream.write("const char kHanjaTexts[] =\n")
        for text in texts:
            stream.write("    %s \"\\0\"\n" % literal(text))
        stream.write("    ;\n")
        stream.write("const HanjaRow kHanjaRows[] = {\n")
        stream.write("\n".join(lines) + "\n" if lines else "    {0, 0, 0},\n")
        stream.write("};\nconst std::size_t kHanjaRowCount = %d;\n\n}  // namespace wordkit::language\n" % len(rows))


main()
