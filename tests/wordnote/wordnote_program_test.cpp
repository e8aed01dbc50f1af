// Runs the real wordnote program on the fixtures and checks what a user sees: the exit
// status, the messages and the bytes of the files and streams it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/note_codec.h"
#include "tests/wordnote/program_runner.h"

namespace wordkit {
namespace {

namespace fs = std::filesystem;
using test_support::ProgramRun;
using test_support::ReadFile;
using test_support::ScratchFolder;
using test_support::WriteFile;

const std::string kProgram = WORDNOTE_PROGRAM;
const fs::path kData = WORDNOTE_DATA;
const fs::path kSamples = WORDKIT_SAMPLES;

std::string Data(const std::string& name) {
  return (kData / name).string();
}

std::vector<WordEntry> Decoded(const std::string& bytes) {
  WordBook book;
  DecodeNoteFile(bytes, book);
  return {book.begin(), book.end()};
}

std::string NoteBytesOf(const std::vector<WordEntry>& entries) {
  WordBook book;
  book.AssignInOrder(entries);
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
        BrokenInputCase{"Folder", ".", "cannot read: Is a directory"},
        BrokenInputCase{"InvalidUtf8", "invalid-utf8.tsv", "line 2: invalid UTF-8"},
        BrokenInputCase{"SemicolonInAField", "semicolon-in-field.tsv",
                        "line 2: the meaning \"고양이; 냥이\" holds ';', which separates the "
                        "fields of a note file"},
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

TEST_F(Wordnote, ExportWritesOneQuotedWhereNeededLinePerWordInBookOrder) {
  ProgramRun run = Run({"export", Data("book.note")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, ReadFile(kData / "book.tsv"));

  run = Run({"export", "--header", Data("book.note")});
  EXPECT_EQ(run.out, "word\treading\tmeaning\tcount\n" + ReadFile(kData / "book.tsv"));
}

TEST_F(Wordnote, ExportOfAFileWithoutByteOrderMarkKeepsTheFirstCharacterAndSaysSo) {
  ProgramRun run = Run({"export", Data("without-mark.note")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ねこ\tねこ\t고양이\t3\n犬\tいぬ\t개\t1\n");
  EXPECT_EQ(run.err, "wordnote: " + Data("without-mark.note") +
                         ": note: does not start with the byte-order mark of a note file; read "
                         "as one anyway\n");
}

TEST_F(Wordnote, ExportOfAnEmptyBookIsEmpty) {
  ProgramRun run = RunWithInput({"export", Scratch("input")}, "\xFF\xFE");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  run = RunWithInput({"export", Scratch("input"), "--header"}, "\xFF\xFE");
  EXPECT_EQ(run.out, "word\treading\tmeaning\tcount\n");
}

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

TEST_F(Wordnote, OutputInAMissingFolderFails) {
  const std::string out = Scratch("absent/words.note");
  ProgramRun run = Run({"import", Data("hangul-readings.tsv"), "-o", out});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "wordnote: " + out +
                         ": cannot create a file in its folder: No such file or directory\n");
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
    for (const char* name : {"export", "import", "kana", "--header", "--separator",
                             "--hangul-readings", "-o, --output", "--force", "Exit status"}) {
      EXPECT_NE(run.out.find(name), std::string::npos) << asked << " lacks " << name;
    }
  }
}

TEST_F(Wordnote, WrongCommandLinesExitWithStatusTwoAndTheUsage) {
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"list", "a.note"},
      {"export"},
      {"export", Data("book.note"), "--separator", "tab"},
      {"import", Data("words.tsv"), "-o"},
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
