#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""wordnote's KVTML and KWordQuiz files, opened and written by the library KWordQuiz and Parley use.

usage: check_with_library.py CHECKER_SOURCE_DIR CHECKER_BUILD_DIR WORDNOTE SAMPLE.note
"""
import csv
import io
import os
import subprocess
import sys
import tempfile

checker_source, checker_build, wordnote, sample = sys.argv[1:5]
failures = []


def expect(what, actual, wanted):
    if actual != wanted:
        if isinstance(actual, list) and isinstance(wanted, list):
            extra = [a for a in actual if a not in wanted]
            missing = [w for w in wanted if w not in actual]
            failures.append(f"{what}:\n  not wanted {extra!r}\n  missing    {missing!r}"
                            if extra or missing else f"{what}: the same entries in another order")
        else:
            failures.append(f"{what}:\n  got    {actual!r}\n  wanted {wanted!r}")


def run(*command):
    result = subprocess.run(command, capture_output=True)
    if result.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({result.returncode}):\n{result.stderr.decode(errors='replace')}")
    return result.stdout.decode("utf-8")


def build_checker():
    run("cmake", "-S", checker_source, "-B", checker_build, "-DCMAKE_BUILD_TYPE=Release")
    run("cmake", "--build", checker_build)
    return os.path.join(checker_build, "vocabulary_checker")


def library_reads(path, delimiter=None):
    """What the library finds in path: its title, language count and entries."""
    lines = run(checker, "read", path, *([delimiter] if delimiter else [])).splitlines()
    fields = [line.split("\t") for line in lines]
    header = {f[0]: f[1] for f in fields if f[0] != "entry"}
    entries = [tuple(f[1:]) for f in fields if f[0] == "entry"]
    expect(f"entry count the library reports for {path}", int(header["entries"]), len(entries))
    return header["title"], int(header["languages"]), entries


def book_rows(note):
    """word, reading, meaning, count of every entry of a note file, by its spreadsheet export."""
    text = run(wordnote, "export", note, "--to", "tsv")
    return [tuple(row) for row in csv.reader(io.StringIO(text), delimiter="\t")]


os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
os.environ.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp())
checker = build_checker()
sample_rows = book_rows(sample)
sample_title = os.path.splitext(os.path.basename(sample))[0]

with tempfile.TemporaryDirectory() as work:
    # A KVTML export: the word's reading is its pronunciation, the meaning the second language.
    kvtml = os.path.join(work, "book.kvtml")
    with open(kvtml, "wb") as out:
        out.write(run(wordnote, "export", sample, "--to", "kvtml").encode("utf-8"))
    title, languages, entries = library_reads(kvtml)
    expect("title of the KVTML export", title, sample_title)
    expect("languages of the KVTML export", languages, 2)
    expect("entries of the KVTML export", entries, [(w, r, m) for w, r, m, _ in sample_rows])

    titled = os.path.join(work, "titled.kvtml")
    run(wordnote, "export", sample, "--to", "kvtml", "--title", "여행, 기본 단어", "-o", titled)
    expect("title given by --title", library_reads(titled)[0], "여행, 기본 단어")

    # The KWordQuiz export as the library's CSV reader takes it (tab separated): one language a
    # column, word, meaning, then reading, and nothing quoted.
    kwordquiz = os.path.join(work, "book.csv")
    run(wordnote, "export", sample, "--to", "kwordquiz", "-o", kwordquiz)
    _, languages, entries = library_reads(kwordquiz)
    expect("languages of the KWordQuiz export", languages, 3)
    # The title line and the names of the columns come first, as entries of their own.
    expect("entries of the KWordQuiz export", entries,
           [("Title:", "", sample_title, ""), ("日本語", "", "한국어", "読み")] +
           [(w, "", m, r) for w, r, m, _ in sample_rows])

    # A document the library saves comes back into a note file whole, told apart by itself or
    # named by --from.
    written = os.path.join(work, "written.kvtml")
    run(checker, "write", written)
    wanted = sorted([("駅", "えき", "역", "1"), ("切符", "きっぷ", "표, 승차권", "1"),
                     ("ありがとう", "", "고마워 <감사>", "1")])
    for options in ([], ["--from", "kvtml"]):
        note = os.path.join(work, "written.note")
        run(wordnote, "import", written, "-o", note, *options)
        expect(f"words imported from the library's KVTML with {options}", sorted(book_rows(note)), wanted)
        os.remove(note)

    # The library's CSV, as KWordQuiz saves it, keeps no pronunciation: the reading comes back empty.
    written_csv = os.path.join(work, "written.csv")
    run(checker, "write", written_csv, "csv")
    for options in ([], ["--from", "kwordquiz"]):
        note = os.path.join(work, "written.note")
        run(wordnote, "import", written_csv, "-o", note, *options)
        expect(f"words imported from the library's CSV with {options}", sorted(book_rows(note)),
               [(w, "", m, c) for w, _, m, c in wanted])
        os.remove(note)

# Through the library and back, as a user takes a book through KWordQuiz or Parley: open the
# export, save it in their formats, import what they saved. Every word, reading and meaning
# comes back, for the sample book and for a hostile one; only the CSV that the library saves
# from a KVTML document has no place for the pronunciation, so its readings stay behind.
HOSTILE = [
    ("<本> & \"引用\" 'x'", "ほん", "책 & <서적>"),
    ("#番号", "ばんごう", "#1"),
    ("Title:", "たいとる", "제목"),
    ("Author:", "", "지은이"),
    ("=SUM(A1)", "", "=1+1"),
    ("🐱猫", "ねこ", "고양이 🐈"),
    ("今日", "きょう、こんにち", "오늘"),
    ("一つ", "ひと(つ)", "하나, 한 개"),
    ("]]>", "", "<![CDATA[ 끝"),
    ("日本語", "にほんご", "일본어"),
    ("あ" * 3000, "", "긴 낱말"),
    ("空\u3000白", "くう はく", "빈 칸"),
]

with tempfile.TemporaryDirectory() as work:
    hostile_tsv = os.path.join(work, "hostile.tsv")
    with open(hostile_tsv, "w", encoding="utf-8") as out:
        for word, reading, meaning in HOSTILE:
            quoted = ['"' + f.replace('"', '""') + '"' for f in (word, reading, meaning)]
            out.write("\t".join(quoted) + "\t1\n")
    hostile = os.path.join(work, "hostile.note")
    run(wordnote, "import", hostile_tsv, "-o", hostile)
    for book, name in ((sample, "sample"), (hostile, "hostile")):
        # The library collapses the white space of a text, an ideographic space to a blank:
        # that change is KWordQuiz's and Parley's own.
        wanted = sorted(tuple(" ".join(f.split()) for f in (w, r, m))
                        for w, r, m, _ in book_rows(book))
        trips = [("kvtml", "kvtml", True), ("kvtml", "csv", False),
                 ("kwordquiz", "kvtml", True), ("kwordquiz", "csv", True)]
        for exported_as, saved_as, readings in trips:
            exported = os.path.join(work, f"{name}.{exported_as}")
            saved = os.path.join(work, f"{name}-saved.{saved_as}")
            back = os.path.join(work, f"{name}-back.note")
            run(wordnote, "export", book, "--to", exported_as, "-o", exported, "--force")
            run(checker, "resave", exported, saved, *(["csv"] if saved_as == "csv" else []))
            run(wordnote, "import", saved, "-o", back, "--force")
            got = sorted((w, r, m) for w, r, m, _ in book_rows(back))
            expect(f"{name} book through {exported_as}, saved by the library as {saved_as}", got,
                   wanted if readings else sorted((w, "", m) for w, _, m in wanted))

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"the library read {len(sample_rows)} words from each export and wordnote read its document back")
