// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real wordnote program on the fixtures and checks what a user sees: the exit
// status, the messages and the bytes of the files and streams it writes.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/note_codec.h"
#include "files/regular_file.h"
#include "files/write_lock.h"
#include "tests/support/note_bytes.h"
#include "tests/wordnote/program_runner.h"

namespace wordkit {
namespace {

namespace fs = std::filesystem;
using test_support::NoteBytes;
using test_support::ProgramRun;
using test_support::ReadFile;
using test_support::ScratchFolder;
using test_support::WriteFile;
using namespace std::string_literals;

const std::string kProgram = WORDNOTE_PROGRAM;
const fs::path kData = WORDNOTE_DATA;
const fs::path kSamples = WORDKIT_SAMPLES;

std::string Data(const std::string& name) {
  return (kData / name).string();
}

std::vector<WordEntry> Decoded(const std::string& bytes) {
  WordBook book;
  DecodeNoteFile(bytes, book);
  std::vector<WordEntry> entries;
  for (const WordEntryView e : book) {
    entries.push_back(e.ToEntry());
  }
  return entries;
}

std::string NoteBytesOf(const std::vector<WordEntry>& entries) {
  WordBook book;
  book.AssignInOrder({entries.begin(), entries.end()});
  return EncodeNoteFile(book);
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Wordnote : public testing::Test {
 protected:
  ProgramRun Run(const std::vector<std::string>& args, const fs::path& input = "/dev/null") {
    return test_support::RunProgram(kProgram, args, input, scratch_.Path());
  }
  ProgramRun RunWithInput(const std::vector<std::string>& args, const std::string& bytes) {
    WriteFile(scratch_ / "input", bytes);
    ProgramRun run = Run(args, scratch_ / "input");
    fs::remove(scratch_ / "input");
    return run;
  }
  std::string Scratch(const std::string& name) const { return (scratch_ / name).string(); }

  ScratchFolder scratch_;
};

// ---- import

// The word list of the words* fixtures; its second ねこ row is left out.
const std::vector<WordEntry> kWords = {
    {u"お茶", u"おちゃ", u"차", 1},
    {u"ねこ", u"ねこ", u"고양이", 3},
    {u"本\t棚", u"ほんだな", u"책장 \"큰 것\"", 2},
    {u"犬", u"いぬ", u"개", 1},
};

struct SameWordsCase {
  const char* name;
  std::string fixture;
  std::vector<std::string> options;
  std::string duplicateNote;
};

class ImportOfEveryFormat : public Wordnote, public testing::WithParamInterface<SameWordsCase> {};

TEST_P(ImportOfEveryFormat, WritesTheNoteFileOfTheWords) {
  std::vector<std::string> args = {"import", Data(GetParam().fixture)};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  ProgramRun run = Run(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, NoteBytesOf(kWords));
  EXPECT_EQ(run.err, "wordnote: " + Data(GetParam().fixture) + ": note: " +
                         GetParam().duplicateNote + ": the word \"ねこ\" came before on line " +
                         (GetParam().options.empty() ? "1" : "2") +
                         "; that row is kept and this one left out\n");
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ImportOfEveryFormat,
    testing::Values(SameWordsCase{"TabSeparated", "words.tsv", {}, "line 5"},
                    SameWordsCase{"Utf8MarkAndCrLf", "words-bom-crlf.tsv", {}, "line 5"},
                    SameWordsCase{"Utf16LittleEndian", "words-utf16le.txt", {}, "line 5"},
                    SameWordsCase{"Utf16BigEndian", "words-utf16be.txt", {}, "line 5"},
                    SameWordsCase{"CommaSeparated", "words.csv", {}, "line 5"},
                    SameWordsCase{"SemicolonSeparated", "words-semicolon.txt", {}, "line 5"},
                    SameWordsCase{"HeaderSkipped", "words-header.tsv", {"--header"}, "line 6"}),
    [](const auto& test) { return std::string(test.param.name); });

struct BrokenInputCase {
  const char* name;
  std::string fixture;  // in the data folder, or a name that is not there
  std::string problem;  // what follows "wordnote: FILE: "
};

class ImportOfBrokenInput : public Wordnote, public testing::WithParamInterface<BrokenInputCase> {};

TEST_P(ImportOfBrokenInput, NamesTheFileLineAndFaultAndWritesNothing) {
  WriteFile(scratch_ / "old.note", "old");
  for (std::vector<std::string> output : {std::vector<std::string>{},
                                          {"-o", Scratch("new.note")},
                                          {"-o", Scratch("old.note"), "--force"}}) {
    std::vector<std::string> args = {"import", Data(GetParam().fixture)};
    args.insert(args.end(), output.begin(), output.end());
    ProgramRun run = Run(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "wordnote: " + Data(GetParam().fixture) + ": " + GetParam().problem + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FilesIn(scratch_.Path()), std::vector<std::string>{"old.note"});
    EXPECT_EQ(ReadFile(scratch_ / "old.note"), "old");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ImportOfBrokenInput,
    testing::Values(
        BrokenInputCase{"MissingFile", "no-such-file.tsv",
                        "cannot open: No such file or directory"},
        BrokenInputCase{"Folder", ".", "is a folder, not a file"},
        BrokenInputCase{"InvalidUtf8", "invalid-utf8.tsv", "line 2: invalid UTF-8"},
        BrokenInputCase{"SemicolonInAField", "semicolon-in-field.tsv",
                        "line 2: the meaning \"고양이; 냥이\" holds ';', which separates the "
                        "fields of a note file; --semicolon=fullwidth writes it as '；', "
                        "--semicolon=skip leaves the row out"},
        BrokenInputCase{"EmptyWord", "empty-word.tsv", "line 3: the word is empty"},
        BrokenInputCase{"LineBreakInAQuotedField", "lf-in-field.tsv",
                        "line 2: the meaning \"고양이\n냥이\" holds a line break (LF), which a "
                        "note file cannot carry"},
        BrokenInputCase{"CarriageReturnInAField", "cr-in-field.tsv",
                        "line 2: the reading \"ね\rこ\" holds a carriage return (CR), which a "
                        "note file cannot carry"},
        BrokenInputCase{"UnclosedQuote", "unclosed-quote.tsv",
                        "line 2: a quoted field is not closed"},
        BrokenInputCase{"CountNotANumber", "bad-count.tsv",
                        "line 2: the count \"x5\" is not a whole number"},
        BrokenInputCase{"HeaderWithoutTheOption", "words-header.tsv",
                        "line 1: the count \"count\" is not a whole number (if the first line "
                        "names the columns, add --header)"},
        BrokenInputCase{"TooFewFields", "too-few-fields.tsv",
                        "line 2: has 2 fields; expected word, reading, meaning and an optional "
                        "count"},
        BrokenInputCase{"Utf16LoneSurrogate", "utf16-lone-surrogate.txt",
                        "line 2: invalid UTF-16 (a lone surrogate)"},
        BrokenInputCase{"Utf16WithoutByteOrderMark", "utf16-without-mark.txt",
                        "line 1: holds a NUL character (UTF-16 text needs a byte-order mark)"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Wordnote, ImportTurnsHangulReadingsIntoKanaWhenAsked) {
  ProgramRun run = Run({"import", Data("hangul-readings.tsv"), "--hangul-readings"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Decoded(run.out),
            (std::vector<WordEntry>{{u"今日", u"きょお", u"오늘", 1}, {u"花", u"はな", u"꽃", 1}}));
  run = Run({"import", Data("hangul-readings.tsv")});
  EXPECT_EQ(Decoded(run.out),
            (std::vector<WordEntry>{{u"今日", u"쿄오", u"오늘", 1}, {u"花", u"하나", u"꽃", 1}}));
}

TEST_F(Wordnote, ImportSeparatorCanBeGiven) {
  // Detected from the first line this would be tab-separated, one field per row.
  const std::string text = "犬,いぬ,개\t강아지\nねこ,ねこ,고양이\n";
  ProgramRun run = RunWithInput({"import", Scratch("input"), "--separator", "comma"}, text);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Decoded(run.out), (std::vector<WordEntry>{{u"ねこ", u"ねこ", u"고양이", 1},
                                                      {u"犬", u"いぬ", u"개\t강아지", 1}}));
}

// ---- export

// The fixture's meaning "개\n강아지" holds an LF without CR: exported whole, and told.
TEST_F(Wordnote, ExportWritesOneQuotedWhereNeededLinePerWordInBookOrder) {
  ProgramRun run = Run({"export", Data("book.note")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "wordnote: " + Data("book.note") +
                         ": note: line 3: ends in LF without CR; a note file ends its lines in "
                         "CR LF, so this line and the next are read as one word\n");
  EXPECT_EQ(run.out, ReadFile(kData / "book.tsv"));

  run = Run({"export", "--header", Data("book.note")});
  EXPECT_EQ(run.out, "word\treading\tmeaning\tcount\n" + ReadFile(kData / "book.tsv"));
}

TEST_F(Wordnote, ExportOfAFileWithoutByteOrderMarkKeepsTheFirstCharacterAndSaysSo) {
  ProgramRun run = Run({"export", Data("without-mark.note")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ねこ\tねこ\t고양이\t3\n犬\tいぬ\t개\t1\n");
  EXPECT_EQ(run.err, "wordnote: " + Data("without-mark.note") +
                         ": note: line 1: does not start with the byte-order mark of a note "
                         "file; read as one anyway\n");
}

TEST_F(Wordnote, ExportOfAnEmptyBookIsEmpty) {
  ProgramRun run = RunWithInput({"export", Scratch("input")}, "\xFF\xFE");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  run = RunWithInput({"export", Scratch("input"), "--header"}, "\xFF\xFE");
  EXPECT_EQ(run.out, "word\treading\tmeaning\tcount\n");
}

struct ExportFindingCase {
  const char* name;
  std::string bytes;
  int status;
  std::string told;  // what follows "wordnote: FILE: "
  std::string out;   // the text written, when it is
};

class ExportOfAFlawedNoteFile : public Wordnote,
                                public testing::WithParamInterface<ExportFindingCase> {};

// What reading lost is told with its line; what UTF-8 text cannot carry is refused, and then
// nothing is written, neither a new file nor over an old one.
TEST_P(ExportOfAFlawedNoteFile, TellsTheLineAndRefusesWhatTextCannotCarry) {
  WriteFile(scratch_ / "book.note", GetParam().bytes);
  WriteFile(scratch_ / "old.tsv", "old");
  const std::string told = "wordnote: " + Scratch("book.note") + ": " + GetParam().told + "\n";
  ProgramRun run = Run({"export", Scratch("book.note")});
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.err, told);
  EXPECT_EQ(run.out, GetParam().out);
  for (std::vector<std::string> output : {std::vector<std::string>{"-o", Scratch("new.tsv")},
                                          {"-o", Scratch("old.tsv"), "--force"}}) {
    std::vector<std::string> args = {"export", Scratch("book.note")};
    args.insert(args.end(), output.begin(), output.end());
    run = Run(args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.err, told);
  }
  if (GetParam().status == 0) {
    EXPECT_EQ(ReadFile(scratch_ / "new.tsv"), GetParam().out);
    EXPECT_EQ(ReadFile(scratch_ / "old.tsv"), GetParam().out);
  } else {
    EXPECT_EQ(FilesIn(scratch_.Path()), (std::vector<std::string>{"book.note", "old.tsv"}));
    EXPECT_EQ(ReadFile(scratch_ / "old.tsv"), "old");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportOfAFlawedNoteFile,
    testing::Values(
        ExportFindingCase{"LineFeedWithoutReturn", NoteBytes(u"a;;;1\r\nb;;;2\nc;;;3\n"), 0,
                          "note: line 2: ends in LF without CR; a note file ends its lines in "
                          "CR LF, so this line and the next are read as one word",
                          "a\t\t\t1\nb\t\t\t2\n"},
        ExportFindingCase{"LineWithoutSeparator", NoteBytes(u"a;;;1\r\nword\r\nb;;;2\n"), 0,
                          "note: line 2: holds no ';'; read as a word that is empty",
                          "\t\t\t0\na\t\t\t1\nb\t\t\t2\n"},
        // A copy that stopped halfway: looked at again once quiet, and told.
        ExportFindingCase{"LastRecordCut", NoteBytes(u"a;;;1\r\nb;;"), 0,
                          "note: the last record has no line feed; the file may be cut short (a "
                          "copy that stopped halfway)",
                          "a\t\t\t1\nb\t\t\t0\n"},
        ExportFindingCase{"OddLength", NoteBytes(u"a;;;1\n") + "z", 0,
                          "note: line 2: the file ends in half a character (an odd number of "
                          "bytes); the last byte is left out",
                          "a\t\t\t1\n"},
        ExportFindingCase{"Nul", NoteBytes(u"a;;;1\r\nb\0c;;;2\n"s), 1,
                          "line 2: holds a NUL character (U+0000), which no word holds", ""},
        ExportFindingCase{"LoneSurrogate", NoteBytes(u"a;;;1\r\nb;;;1\r\nc;\xD800;;1\n"), 1,
                          "line 3: holds invalid UTF-16 (a lone surrogate), which UTF-8 cannot "
                          "carry",
                          ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Wordnote, ExportOfAMissingFileFails) {
  ProgramRun run = Run({"export", Scratch("absent.note"), "-o", Scratch("out.tsv")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "wordnote: " + Scratch("absent.note") + ": cannot open: No such file or directory\n");
  EXPECT_TRUE(FilesIn(scratch_.Path()).empty());
}

// Export then import gives back the very bytes of a note file our encoder wrote.
TEST_F(Wordnote, ExportThenImportGivesBackTheSampleWordBook) {
  const std::string sample = (kSamples / "notebook.note").string();
  ASSERT_EQ(Run({"export", sample, "-o", Scratch("words.tsv")}).status, 0);
  ProgramRun run = Run({"import", Scratch("words.tsv")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, ReadFile(sample));
}

// Through the files of other programs and back: exactly the same bytes where the format
// carries all four fields, else the same words, readings and meanings with counts of 1, and
// no note of anything left out of the kit's own files.
TEST_F(Wordnote, SampleWordBookComesBackThroughEveryFormat) {
  const std::string sample = (kSamples / "notebook.note").string();
  std::vector<WordEntry> withoutCounts = Decoded(ReadFile(sample));
  for (WordEntry& e : withoutCounts) {
    e.repeatCount = 1;
  }
  struct Trip {
    std::vector<std::string> exportOptions;
    std::vector<std::string> importOptions;
    bool exact;
  } trips[] = {
      {{"--to", "tsv"}, {}, true},
      {{"--to", "csv", "--header"}, {"--header"}, true},
      {{"--to", "anki", "--count-tags"}, {}, true},
      {{"--to", "anki"}, {}, false},
      {{"--to", "kwordquiz"}, {}, false},
      {{"--to", "kwordquiz"}, {"--from", "kwordquiz"}, false},
      {{"--to", "anki", "--notetype", "기본"}, {}, false},
      {{"--to", "kvtml"}, {}, false},
  };
  for (const Trip& trip : trips) {
    std::vector<std::string> out = {"export", sample, "-o", Scratch("words"), "--force"};
    out.insert(out.end(), trip.exportOptions.begin(), trip.exportOptions.end());
    ProgramRun exported = Run(out);
    ASSERT_EQ(exported.status, 0) << trip.exportOptions[1] << exported.err;
    EXPECT_EQ(exported.err, "") << trip.exportOptions[1];
    std::vector<std::string> in = {"import", Scratch("words")};
    in.insert(in.end(), trip.importOptions.begin(), trip.importOptions.end());
    ProgramRun imported = Run(in);
    ASSERT_EQ(imported.status, 0) << trip.exportOptions[1] << imported.err;
    EXPECT_EQ(imported.err, "") << trip.exportOptions[1];  // nothing of its own left out
    if (trip.exact) {
      EXPECT_EQ(imported.out, ReadFile(sample)) << trip.exportOptions[1];
    } else {
      EXPECT_EQ(Decoded(imported.out), withoutCounts) << trip.exportOptions[1];
    }
  }
}

// A saved book goes out a piece at a time, one with its records out of order through the book
// built from it: both guard formulas when asked, and only then.
TEST_F(Wordnote, SafeFormulasGuardBothWaysOfExport) {
  const std::string plain = NoteBytes(u"+1;;=SUM(A1);1\r\n猫;ねこ;@x;2\n");
  const std::string outOfOrder = NoteBytes(u"猫;ねこ;@x;2\r\n+1;;=SUM(A1);1\n");
  for (const std::string& bytes : {plain, outOfOrder}) {
    WriteFile(scratch_ / "book.note", bytes);
    ProgramRun guarded = Run({"export", Scratch("book.note"), "--to", "csv", "--safe-formulas"});
    EXPECT_EQ(guarded.status, 0) << guarded.err;
    EXPECT_EQ(guarded.out, "'+1,,'=SUM(A1),1\n猫,ねこ,'@x,2\n");
    ProgramRun asItIs = Run({"export", Scratch("book.note"), "--to", "csv"});
    EXPECT_EQ(asItIs.out, "+1,,=SUM(A1),1\n猫,ねこ,@x,2\n");
  }
}

// The kit's own Anki file gives back readings whatever they hold; one from elsewhere, the
// readings that look like readings.
TEST_F(Wordnote, AnkiReadingsComeBackWhateverTheyHold) {
  WriteFile(scratch_ / "book.note", NoteBytesOf({{u"今日", u"きょう、こんにち", u"오늘", 1},
                                                 {u"明日", u"あす (あした)", u"내일", 1},
                                                 {u"Ｘ線", u"えっくすせん/X", u"엑스선", 1}}));
  ProgramRun exported = Run({"export", Scratch("book.note"), "--to", "anki"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  ProgramRun imported = RunWithInput({"import", "-"}, exported.out);
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, ReadFile(scratch_ / "book.note"));
}

TEST_F(Wordnote, SampleWordBookIsWhatItsSourceImportsTo) {
  ProgramRun run = Run({"import", (kSamples / "notebook.tsv").string(), "--header"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, ReadFile(kSamples / "notebook.note"));
  EXPECT_GE(Decoded(run.out).size(), 40u);
}

// ---- output files

TEST_F(Wordnote, OutputIsCreatedAndReplacedOnlyWithForce) {
  const std::string out = Scratch("words.note");
  ProgramRun run = Run({"import", Data("words.tsv"), "-o", out});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFile(out), NoteBytesOf(kWords));

  WriteFile(out, "old");
  run = Run({"import", Data("words.tsv"), "-o", out});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "wordnote: " + out + ": exists already; add --force to replace it\n");
  EXPECT_EQ(ReadFile(out), "old");

  run = Run({"import", Data("words.tsv"), "-o", out, "--force"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(out), NoteBytesOf(kWords));
  EXPECT_EQ(FilesIn(scratch_.Path()), std::vector<std::string>{"words.note"});
}

// The editor holds the writers' lock for one save: the output is not written over it, and a
// write that waited in vain says so.
TEST_F(Wordnote, OutputIsNotWrittenWhileAnotherProgramHoldsTheWritersLock) {
  const std::string out = Scratch("words.note");
  WriteFile(out, "old");
  {
    auto held = LockForWriting(out);
    ASSERT_TRUE(std::holds_alternative<WriteLock>(held));
    const ProgramRun run = Run({"import", Data("words.tsv"), "-o", out, "--force"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(
        run.err.ends_with("wordnote: " + out + ": cannot write: another program is writing it\n"))
        << run.err;
    EXPECT_EQ(ReadFile(out), "old");
  }
  const ProgramRun run = Run({"import", Data("words.tsv"), "-o", out, "--force"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(out), NoteBytesOf(kWords));
}

// Its user may write the folder but not read it (mode 0300): the writers' lock needs no look
// into the folder.
TEST_F(Wordnote, AnOutputInAFolderItsUserMayWriteButNotReadIsReplaced) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root, to act as another user";
  }
  fs::permissions(scratch_.Path(), fs::perms::others_exec, fs::perm_options::add);
  const fs::path folder = scratch_ / "write-only";
  fs::create_directory(folder);
  const std::string out = (folder / "words.note").string();
  WriteFile(out, "old");
  WriteFile(scratch_ / "words.tsv", ReadFile(Data("words.tsv")));
  for (const fs::path& path : {folder, fs::path(out), scratch_ / "words.tsv"}) {
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  }
  fs::permissions(folder, fs::perms::owner_write | fs::perms::owner_exec);
  const ProgramRun run =
      test_support::RunProgram("/usr/bin/setpriv",
                               {"--reuid=65534", "--regid=65534", "--clear-groups", kProgram,
                                "import", Scratch("words.tsv"), "-o", out, "--force"},
                               "/dev/null", scratch_.Path());
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(out), NoteBytesOf(kWords));
}

TEST_F(Wordnote, ReplacingKeepsTheFilesPermissions) {
  const std::string out = Scratch("words.tsv");
  WriteFile(out, "old");
  fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(Run({"export", Data("book.note"), "-o", out, "--force"}).status, 0);
  EXPECT_EQ(ReadFile(out), ReadFile(kData / "book.tsv"));
  EXPECT_EQ(fs::status(out).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(Wordnote, ReplacingThroughALinkReplacesTheFileItNames) {
  WriteFile(scratch_ / "real.tsv", "old");
  fs::create_symlink(scratch_ / "real.tsv", scratch_ / "link.tsv");
  ASSERT_EQ(Run({"export", Data("book.note"), "-o", Scratch("link.tsv"), "--force"}).status, 0);
  EXPECT_TRUE(fs::is_symlink(scratch_ / "link.tsv"));
  EXPECT_EQ(ReadFile(scratch_ / "real.tsv"), ReadFile(kData / "book.tsv"));
}

struct OutputPlaceCase {
  const char* name;
  std::function<void(const fs::path& folder)> make;  // what stands at folder/out before
  std::string output;                                // -o, in the folder
  std::vector<std::string> force;
  int status;
  std::string told;     // what follows "wordnote: OUTPUT: ", or empty
  std::string written;  // the file in the folder that holds the export afterwards, or empty
};

class OutputPlace : public Wordnote, public testing::WithParamInterface<OutputPlaceCase> {};

// Only a regular file is replaced, and only with --force; links are followed, also to a
// file that does not exist yet; whatever else stands there is left as it was.
TEST_P(OutputPlace, ReplacesOnlyARegularFile) {
  GetParam().make(scratch_.Path());
  std::vector<fs::file_type> before;
  for (const auto& name : FilesIn(scratch_.Path())) {
    before.push_back(fs::symlink_status(scratch_ / name).type());
  }
  const std::string sample = (kSamples / "notebook.note").string();
  const std::string out = Scratch(GetParam().output);
  std::vector<std::string> args = {"export", sample, "-o", out};
  args.insert(args.end(), GetParam().force.begin(), GetParam().force.end());
  ProgramRun run = Run(args);
  EXPECT_EQ(run.status, GetParam().status);
  std::string told = GetParam().told;
  if (std::size_t at = told.find("{folder}"); at != std::string::npos) {
    told.replace(at, 8, scratch_.Path().string());
  }
  EXPECT_EQ(run.err, told.empty() ? "" : "wordnote: " + out + ": " + told + "\n");
  if (!GetParam().written.empty()) {
    EXPECT_EQ(ReadFile(scratch_ / GetParam().written), Run({"export", sample}).out);
  } else {
    std::vector<fs::file_type> after;
    for (const auto& name : FilesIn(scratch_.Path())) {
      after.push_back(fs::symlink_status(scratch_ / name).type());
    }
    EXPECT_EQ(after, before);
  }
}

void MakeFile(const fs::path& path) {
  WriteFile(path, "old");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OutputPlace,
    testing::Values(
        OutputPlaceCase{"LinkToAFileYetToBeMade",
                        [](const fs::path& f) { fs::create_symlink(f / "made.tsv", f / "out"); },
                        "out",
                        {"--force"},
                        0,
                        "",
                        "made.tsv"},
        OutputPlaceCase{"RelativeLinkThroughALink",
                        [](const fs::path& f) {
                          MakeFile(f / "real.tsv");
                          fs::create_symlink("real.tsv", f / "middle");
                          fs::create_symlink("middle", f / "out");
                        },
                        "out",
                        {"--force"},
                        0,
                        "",
                        "real.tsv"},
        OutputPlaceCase{"LinkWithoutForce",
                        [](const fs::path& f) { fs::create_symlink(f / "made.tsv", f / "out"); },
                        "out",
                        {},
                        1,
                        "exists already; add --force to replace it",
                        ""},
        OutputPlaceCase{"Fifo",
                        [](const fs::path& f) { ASSERT_EQ(mkfifo((f / "out").c_str(), 0600), 0); },
                        "out",
                        {"--force"},
                        1,
                        "is not a regular file (a device, FIFO or socket); only a regular file is "
                        "replaced",
                        ""},
        OutputPlaceCase{"LinkToAFifo",
                        [](const fs::path& f) {
                          ASSERT_EQ(mkfifo((f / "fifo").c_str(), 0600), 0);
                          fs::create_symlink(f / "fifo", f / "out");
                        },
                        "out",
                        {"--force"},
                        1,
                        "is not a regular file (a device, FIFO or socket); only a regular file is "
                        "replaced",
                        ""},
        OutputPlaceCase{"Folder",
                        [](const fs::path& f) { fs::create_directory(f / "out"); },
                        "out",
                        {"--force"},
                        1,
                        "is a folder; -o needs the name of a file",
                        ""},
        OutputPlaceCase{"FolderWithSlash",
                        [](const fs::path& f) { fs::create_directory(f / "out"); },
                        "out/",
                        {},
                        1,
                        "is a folder; -o needs the name of a file",
                        ""},
        OutputPlaceCase{"MissingFolderWithSlash",
                        [](const fs::path&) {},
                        "absent/",
                        {},
                        1,
                        "the folder '{folder}/absent' does not exist; -o needs the name of a file",
                        ""},
        OutputPlaceCase{"FileWithSlash",
                        [](const fs::path& f) { MakeFile(f / "file"); },
                        "file/",
                        {"--force"},
                        1,
                        "'{folder}/file' is not a folder; -o needs the name of a file",
                        ""},
        OutputPlaceCase{"FileUsedAsAFolder",
                        [](const fs::path& f) { MakeFile(f / "file"); },
                        "file/out",
                        {"--force"},
                        1,
                        "'{folder}/file' is not a folder",
                        ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Wordnote, OutputInAMissingFolderFails) {
  const std::string out = Scratch("absent/words.note");
  ProgramRun run = Run({"import", Data("hangul-readings.tsv"), "-o", out});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "wordnote: " + out + ": the folder '" + Scratch("absent") + "' does not exist\n");
}

TEST_F(Wordnote, DashWritesToStandardOutput) {
  const std::string sample = (kSamples / "notebook.note").string();
  ProgramRun run = Run({"export", sample, "-o", "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Run({"export", sample}).out);
  EXPECT_NE(run.out, "");
  EXPECT_TRUE(FilesIn(scratch_.Path()).empty());
}

// Killed while its output is written (here by the file size limit's signal), wordnote
// leaves neither a partial file nor a temporary one, and an old file stays as it was.
TEST_F(Wordnote, KilledWhileWritingLeavesNothingBehind) {
  WordBook book;
  for (int i = 0; i < 3000; ++i) {
    const std::u16string number(u"단어" + std::u16string(1, static_cast<char16_t>(0xAC00 + i)));
    book.InsertIfAbsent({number, u"よみ", u"뜻", i});
  }
  WriteFile(scratch_ / "book.note", EncodeNoteFile(book));
  for (bool replace : {false, true}) {
    if (replace) {
      WriteFile(scratch_ / "out.tsv", "old");
    }
    std::vector<std::string> args = {"-c",
                                     "ulimit -c 0; ulimit -f 8; exec \"$0\" \"$@\"",
                                     kProgram,
                                     "export",
                                     Scratch("book.note"),
                                     "-o",
                                     Scratch("out.tsv")};
    if (replace) {
      args.push_back("--force");
    }
    ProgramRun run = test_support::RunProgram("/bin/sh", args, "/dev/null", scratch_.Path());
    EXPECT_EQ(run.status, -1) << "not killed: " << run.err;
    const std::vector<std::string> left = replace ? std::vector<std::string>{"book.note", "out.tsv"}
                                                  : std::vector<std::string>{"book.note"};
    EXPECT_EQ(FilesIn(scratch_.Path()), left);
  }
  EXPECT_EQ(ReadFile(scratch_ / "out.tsv"), "old");
}

struct InputKindCase {
  const char* name;
  std::function<void(const fs::path& folder)> make;  // makes folder/in
  std::string told;                                  // how the message starts
  bool needsRoot = false;
};

class InputKind : public Wordnote, public testing::WithParamInterface<InputKindCase> {};

// Only regular files are read, and only when their work fits in memory: a FIFO is refused
// without waiting for a writer, a device without reading it.
TEST_P(InputKind, IsRefusedWithoutReadingIt) {
  if (GetParam().needsRoot && geteuid() != 0) {
    GTEST_SKIP() << "making a device node needs root";
  }
  GetParam().make(scratch_.Path());
  for (const char* command : {"export", "import"}) {
    ProgramRun run = Run({command, Scratch("in"), "-o", Scratch("out")});
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_TRUE(run.err.starts_with("wordnote: " + Scratch("in") + ": " + GetParam().told))
        << run.err;
    EXPECT_FALSE(fs::exists(scratch_ / "out"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InputKind,
    testing::Values(
        InputKindCase{"Fifo",
                      [](const fs::path& f) { ASSERT_EQ(mkfifo((f / "in").c_str(), 0600), 0); },
                      "is not a regular file (a device, FIFO or socket); give a file, or - for "
                      "standard input"},
        InputKindCase{"EndlessDevice",
                      [](const fs::path& f) {
                        ASSERT_EQ(mknod((f / "in").c_str(), S_IFCHR | 0600, makedev(1, 5)), 0);
                      },
                      "is not a regular file (a device, FIFO or socket)", true},
        InputKindCase{"FileBeyondTheMachinesMemory",
                      [](const fs::path& f) {
                        WriteFile(f / "in", "");
                        fs::resize_file(f / "in", 2 * PhysicalMemory());
                      },
                      "is too large for this machine's memory"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Wordnote, DashReadsStandardInput) {
  ProgramRun run = RunWithInput({"import", "-"}, "花\tはな\t꽃\t2\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Decoded(run.out), (std::vector<WordEntry>{{u"花", u"はな", u"꽃", 2}}));
  run = RunWithInput({"export", "-"}, NoteBytes(u"a;b;c;1\n"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "a\tb\tc\t1\n");
  run = RunWithInput({"import", "-"}, "a\tb\tc\rd\te\tf\r");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "wordnote: standard input: line 1: the lines end in a carriage return (CR) alone; "
            "save the text with line ends LF or CR LF\n");
}

// ---- kana

struct KanaCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  int status;
  std::string out;
  std::string err;
};

class Kana : public Wordnote, public testing::WithParamInterface<KanaCase> {};

TEST_P(Kana, PrintsTheKanaReading) {
  std::vector<std::string> args = {"kana"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  ProgramRun run = RunWithInput(args, GetParam().input);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.out, GetParam().out);
  EXPECT_EQ(run.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Kana,
    testing::Values(
        KanaCase{"OneArgument", {"하나"}, "", 0, "はな\n", ""},
        KanaCase{"ArgumentsJoinedByBlanks",
                 {"사くら", "캬큐쿄", "간"},
                 "",
                 0,
                 "さくら きゃきゅきょ 간\n",
                 ""},
        KanaCase{"TextAfterDoubleDash", {"--", "-키야"}, "", 0, "-きや\n", ""},
        KanaCase{
            "EachLineOfStandardInput", {}, "하나\r\n\n옹응\n티트", 0, "はな\r\n\nをん\nちつ", ""},
        KanaCase{"InvalidUtf8Argument",
                 {"하나", "\xFF"},
                 "",
                 1,
                 "",
                 "wordnote: argument 2: invalid UTF-8\n"},
        KanaCase{"InvalidUtf8LineStopsThere",
                 {},
                 "하나\n\xC0\xAF\n둘\n",
                 1,
                 "はな\n",
                 "wordnote: standard input: line 2: invalid UTF-8\n"}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- command line

TEST_F(Wordnote, HelpExplainsEveryCommandAndOption) {
  for (const char* asked : {"--help", "-h", "help"}) {
    ProgramRun run = Run({asked});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const char* name : {"export",
                             "import",
                             "kana",
                             "--header",
                             "--separator",
                             "--hangul-readings",
                             "-o, --output",
                             "--force",
                             "Exit status",
                             "--to anki",
                             "--to kwordquiz",
                             "--to kvtml",
                             "--to csv",
                             "--count-tags",
                             "--title",
                             "--from",
                             "two-columns",
                             "--notetype",
                             "기본",
                             "--safe-formulas",
                             "--semicolon=fullwidth",
                             "--semicolon=skip",
                             "--html",
                             "ruby",
                             "[sound:",
                             "cloze",
                             "locales"}) {
      EXPECT_NE(run.out.find(name), std::string::npos) << asked << " lacks " << name;
    }
  }
}

// The catalogue of the build tree's locale folder, chosen as gettext chooses: the locale
// variables ask for Korean, and the help, the formats' refusals and the usage come in Korean.
TEST_F(Wordnote, SpeaksTheLanguageTheLocaleAsksFor) {
  struct Case {
    const char* name;
    std::vector<std::string> environment;
    bool korean;
  };
  const Case cases[] = {
      {"a Korean LANG", {"LANG=ko_KR.UTF-8", "LC_ALL=", "LC_MESSAGES=", "LANGUAGE="}, true},
      {"LANG C.UTF-8", {"LANG=C.UTF-8", "LC_ALL=", "LC_MESSAGES=", "LANGUAGE="}, false},
      {"LC_ALL over a Korean LANG", {"LANG=ko_KR.UTF-8", "LC_ALL=C.UTF-8", "LANGUAGE="}, false},
      {"LANGUAGE's Korean in an English locale",
       {"LANG=en_US.UTF-8", "LC_ALL=", "LC_MESSAGES=", "LANGUAGE=fr:ko"},
       true},
  };
  WriteFile(scratch_ / "one-field.tsv", "word\n");
  for (const Case& c : cases) {
    ProgramRun help =
        test_support::RunProgram(kProgram, {"--help"}, "/dev/null", scratch_.Path(), c.environment);
    EXPECT_EQ(help.status, 0) << c.name;
    EXPECT_EQ(help.out.find("스프레드시트") != std::string::npos, c.korean) << c.name;
    EXPECT_EQ(help.out.find("spreadsheets") != std::string::npos, !c.korean) << c.name;
    EXPECT_NE(help.out.find("wordnote export FILE.note [-o OUT]"), std::string::npos) << c.name;

    ProgramRun refused = test_support::RunProgram(kProgram, {"import", Scratch("one-field.tsv")},
                                                  "/dev/null", scratch_.Path(), c.environment);
    EXPECT_EQ(refused.status, 1) << c.name;
    EXPECT_EQ(refused.err, "wordnote: " + Scratch("one-field.tsv") +
                               (c.korean ? ": 1번째 줄: 필드가 1개입니다. 단어, 요미가나, 뜻과 "
                                           "반복수(없어도 됩니다)가 있어야 합니다\n"
                                         : ": line 1: has 1 field; expected word, reading, "
                                           "meaning and an optional count\n"))
        << c.name;

    ProgramRun wrong = test_support::RunProgram(kProgram, {"kana", "--bogus"}, "/dev/null",
                                                scratch_.Path(), c.environment);
    EXPECT_EQ(wrong.status, 2) << c.name;
    EXPECT_TRUE(wrong.err.starts_with(c.korean
                                          ? "wordnote: 모르는 옵션 '--bogus'\n사용법: wordnote"
                                          : "wordnote: unknown option '--bogus'\nusage: wordnote"))
        << c.name << ": " << wrong.err;
  }
}

TEST_F(Wordnote, WrongCommandLinesExitWithStatusTwoAndTheUsage) {
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"list", "a.note"},
      {"export"},
      {"export", Data("book.note"), "--separator", "tab"},
      {"import", Data("words.tsv"), "-o"},
      {"export", Data("book.note"), "-o", ""},
      {"export", Data("book.note"), "--output="},
      {"import", Data("words.tsv"), "--force"},
      {"kana", "--bogus"},
  };
  for (const auto& args : wrong) {
    ProgramRun run = Run(args);
    std::string shown = args.empty() ? "(nothing)" : args[0];
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_NE(run.err.find("usage: wordnote export"), std::string::npos) << shown;
    EXPECT_NE(run.err.find("Try 'wordnote --help'"), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace wordkit

namespace wordkit {
namespace {

// wordnote merge with a state folder and a trash of its own.
class WordnoteMerge : public testing::Test {
 protected:
  ProgramRun Run(const std::vector<std::string>& args) {
    return test_support::RunProgram(
        kProgram, args, "/dev/null", scratch_.Path(),
        {"XDG_STATE_HOME=" + (scratch_ / "state").string(),
         "XDG_DATA_HOME=" + (scratch_ / "data").string(), "LC_ALL=C.UTF-8", "LANGUAGE="});
  }
  std::string Book() const { return (scratch_ / "notebook.note").string(); }
  std::string Copy() const {
    return (scratch_ / "notebook.sync-conflict-20270102-093012-ABC2345.note").string();
  }
  void Put(const std::string& path, const std::vector<WordEntry>& entries, int secondsOld) {
    WriteFile(path, NoteBytesOf(entries));
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsOld));
  }

  ScratchFolder scratch_;
};

TEST_F(WordnoteMerge, MergesOverTheBaseItKeptAndTrashesTheCopy) {
  // A first sync: no base, every word of both.
  Put(Book(), {{u"犬", u"いぬ", u"개", 1}, {u"猫", u"ねこ", u"고양이", 1}}, 60);
  Put(Copy(), {{u"猫", u"ねこ", u"고양이", 1}, {u"鳥", u"とり", u"새", 1}}, 50);
  ProgramRun run = Run({"merge", Book()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Book() + ": 1 conflict copy merged\nfrom: " + Copy() +
                         "\nadded: 鳥 (とり, 새)\nmoved to the trash: " + Copy() + "\n");
  EXPECT_EQ(ReadFile(Book()), NoteBytesOf({{u"犬", u"いぬ", u"개", 1},
                                           {u"猫", u"ねこ", u"고양이", 1},
                                           {u"鳥", u"とり", u"새", 1}}));
  EXPECT_FALSE(fs::exists(Copy()));
  EXPECT_TRUE(fs::exists(scratch_ / "data" / "Trash" / "files" / fs::path(Copy()).filename()));

  // Then apart again: this machine counts 猫 once more; the other deletes 犬, changes 鳥 and
  // counts 猫 as well. Over the base (the merge) each change is taken.
  Put(Book(),
      {{u"犬", u"いぬ", u"개", 1}, {u"猫", u"ねこ", u"고양이", 2}, {u"鳥", u"とり", u"새", 1}}, 40);
  Put(Copy(), {{u"猫", u"ねこ", u"고양이", 2}, {u"鳥", u"とり", u"작은 새", 2}}, 30);
  run = Run({"merge", Book(), "--dry-run"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Book() + ": 1 conflict copy would be merged\nfrom: " + Copy() +
                         "\nchanged: 猫 (ねこ, 고양이)\nchanged: 鳥 (とり, 작은 새)\n"
                         "deleted: 犬 (いぬ, 개)\n");
  EXPECT_TRUE(fs::exists(Copy())) << "a dry run changes nothing";
  run = Run({"merge", Book(), "--keep"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(Book()),
            NoteBytesOf({{u"猫", u"ねこ", u"고양이", 3}, {u"鳥", u"とり", u"작은 새", 2}}));
  EXPECT_TRUE(run.out.ends_with("kept: " + Copy() + "\n")) << run.out;
  EXPECT_TRUE(fs::exists(Copy()));
  // A copy kept is merged already: it is not taken again.
  run = Run({"merge", Book()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Book() + ": no conflict copy brings anything to merge\n");
  EXPECT_EQ(ReadFile(Book()),
            NoteBytesOf({{u"猫", u"ねこ", u"고양이", 3}, {u"鳥", u"とり", u"작은 새", 2}}));
}

TEST_F(WordnoteMerge, WaitsForNoOtherWriterAndChangesNothingWhileOneHoldsTheLock) {
  Put(Book(), {{u"猫", u"ねこ", u"고양이", 1}}, 60);
  Put(Copy(), {{u"鳥", u"とり", u"새", 1}}, 50);
  const std::string before = ReadFile(Book());
  {
    auto held = LockForWriting(Book());
    ASSERT_TRUE(std::holds_alternative<WriteLock>(held));
    const ProgramRun run = Run({"merge", Book()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "wordnote: " + Book() + ": another program is writing it; try again\n");
  }
  EXPECT_EQ(ReadFile(Book()), before);
  EXPECT_TRUE(fs::exists(Copy()));
  EXPECT_FALSE(fs::exists(scratch_ / "state")) << "no base kept of a merge not made";
  const ProgramRun run = Run({"merge", Book()});
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace wordkit
