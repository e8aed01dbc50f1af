// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordnote/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wordkit::wordnote {
namespace {

std::variant<Invocation, UsageError> Parse(std::vector<std::string_view> args) {
  return ParseCommandLine(args);
}

struct Accepted {
  const char* name;
  std::vector<std::string_view> args;
  Invocation expected;
};

Invocation Expect(Command command, std::string input = {}) {
  Invocation invocation;
  invocation.command = command;
  invocation.input = std::move(input);
  return invocation;
}

template <typename Change>
Invocation Expect(Command command, std::string input, Change change) {
  Invocation invocation = Expect(command, std::move(input));
  change(invocation);
  return invocation;
}

class AcceptedCommandLine : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedCommandLine, GivesTheInvocation) {
  auto parsed = Parse(GetParam().args);
  ASSERT_TRUE(std::holds_alternative<Invocation>(parsed)) << std::get<UsageError>(parsed).what;
  const Invocation& got = std::get<Invocation>(parsed);
  const Invocation& want = GetParam().expected;
  EXPECT_EQ(got.command, want.command);
  EXPECT_EQ(got.input, want.input);
  EXPECT_EQ(got.output, want.output);
  EXPECT_EQ(got.force, want.force);
  EXPECT_EQ(got.header, want.header);
  EXPECT_EQ(got.hangulReadings, want.hangulReadings);
  EXPECT_EQ(got.separator, want.separator);
  EXPECT_EQ(got.texts, want.texts);
  EXPECT_EQ(got.to, want.to);
  EXPECT_EQ(got.from, want.from);
  EXPECT_EQ(got.title, want.title);
  EXPECT_EQ(got.countTags, want.countTags);
  EXPECT_EQ(got.notetype, want.notetype);
  EXPECT_EQ(got.safeFormulas, want.safeFormulas);
  EXPECT_EQ(got.semicolons, want.semicolons);
  EXPECT_EQ(got.html, want.html);
  EXPECT_EQ(got.dryRun, want.dryRun);
  EXPECT_EQ(got.keep, want.keep);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedCommandLine,
    testing::Values(
        Accepted{"Help", {"--help"}, Expect(Command::Help)},
        Accepted{"Version", {"--version"}, Expect(Command::Version)},
        Accepted{"HelpAfterACommand", {"import", "x", "-h"}, Expect(Command::Help)},
        Accepted{"ExportToStandardOutput", {"export", "a.note"}, Expect(Command::Export, "a.note")},
        Accepted{"ExportWithEveryOption",
                 {"export", "--header", "a.note", "-o", "out.tsv", "--force"},
                 Expect(Command::Export, "a.note",
                        [](Invocation& i) {
                          i.output = "out.tsv";
                          i.force = true;
                          i.header = true;
                        })},
        Accepted{"ImportWithEveryOption",
                 {"import", "--output=b.note", "in.csv", "--separator", "comma",
                  "--hangul-readings", "--header", "--force"},
                 Expect(Command::Import, "in.csv",
                        [](Invocation& i) {
                          i.output = "b.note";
                          i.force = true;
                          i.header = true;
                          i.hangulReadings = true;
                          i.separator = u',';
                        })},
        Accepted{"SeparatorByCharacter",
                 {"import", "in.txt", "--separator=;"},
                 Expect(Command::Import, "in.txt", [](Invocation& i) { i.separator = u';'; })},
        Accepted{"SeparatorTabWritten",
                 {"import", "in.txt", "--separator", "\\t"},
                 Expect(Command::Import, "in.txt", [](Invocation& i) { i.separator = u'\t'; })},
        Accepted{"ExportToAnki",
                 {"export", "a.note", "--to", "anki", "--count-tags", "--title=동물"},
                 Expect(Command::Export, "a.note",
                        [](Invocation& i) {
                          i.to = formats::OutputFormat::Anki;
                          i.countTags = true;
                          i.title = "동물";
                        })},
        Accepted{"ExportToAnkiOfAKoreanProfile",
                 {"export", "a.note", "--to", "anki", "--notetype", "기본"},
                 Expect(Command::Export, "a.note",
                        [](Invocation& i) {
                          i.to = formats::OutputFormat::Anki;
                          i.notetype = "기본";
                        })},
        Accepted{"ExportWithSafeFormulas",
                 {"export", "a.note", "--to=csv", "--safe-formulas"},
                 Expect(Command::Export, "a.note",
                        [](Invocation& i) {
                          i.to = formats::OutputFormat::Csv;
                          i.safeFormulas = true;
                        })},
        Accepted{"ImportOfAnOlderAnkiExport",
                 {"import", "a.txt", "--from", "anki", "--html", "--semicolon=fullwidth"},
                 Expect(Command::Import, "a.txt",
                        [](Invocation& i) {
                          i.from = formats::InputFormat::Anki;
                          i.html = true;
                          i.semicolons = formats::SemicolonPolicy::Fullwidth;
                        })},
        Accepted{"ImportSkippingSemicolons",
                 {"import", "a.txt", "--semicolon", "skip"},
                 Expect(Command::Import, "a.txt",
                        [](Invocation& i) { i.semicolons = formats::SemicolonPolicy::Skip; })},
        Accepted{"ExportToParleyIsKvtml",
                 {"export", "a.note", "--to=parley"},
                 Expect(Command::Export, "a.note",
                        [](Invocation& i) { i.to = formats::OutputFormat::Kvtml; })},
        Accepted{"ImportFromKWordQuiz",
                 {"import", "a.csv", "--from", "kwordquiz", "--separator", "comma"},
                 Expect(Command::Import, "a.csv",
                        [](Invocation& i) {
                          i.from = formats::InputFormat::KWordQuiz;
                          i.separator = u',';
                        })},
        Accepted{"DashIsAFileName", {"import", "-"}, Expect(Command::Import, "-")},
        Accepted{"DoubleDashEndsTheOptions",
                 {"export", "--", "--header"},
                 Expect(Command::Export, "--header")},
        Accepted{"KanaTexts",
                 {"kana", "하나", "둘"},
                 Expect(Command::Kana, "",
                        [](Invocation& i) {
                          i.texts = {"하나", "둘"};
                        })},
        Accepted{"KanaTextAfterDoubleDash",
                 {"kana", "--", "-하나"},
                 Expect(Command::Kana, "", [](Invocation& i) { i.texts = {"-하나"}; })},
        Accepted{"KanaFromStandardInput", {"kana"}, Expect(Command::Kana)},
        Accepted{"MergeWithItsOptions",
                 {"merge", "--dry-run", "a.note", "--keep"},
                 Expect(Command::Merge, "a.note",
                        [](Invocation& i) {
                          i.dryRun = true;
                          i.keep = true;
                        })}),
    [](const auto& test) { return std::string(test.param.name); });

struct Refused {
  const char* name;
  std::vector<std::string_view> args;
  std::string what;
};

class RefusedCommandLine : public testing::TestWithParam<Refused> {};

TEST_P(RefusedCommandLine, SaysWhatIsWrong) {
  auto parsed = Parse(GetParam().args);
  ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
  EXPECT_EQ(std::get<UsageError>(parsed).what, GetParam().what);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLine,
    testing::Values(
        Refused{"NoCommand", {}, "no command given"},
        Refused{"MergeOfStandardInput",
                {"merge", "-"},
                "merge needs the book's file, not standard input"},
        Refused{"MergeWithAnOutput",
                {"merge", "a.note", "-o", "b.note"},
                "option '-o' does not belong to merge"},
        Refused{"KeepOnExport",
                {"export", "a.note", "--keep"},
                "option '--keep' does not belong to export"},
        Refused{"UnknownCommand", {"convert", "a"}, "unknown command 'convert'"},
        Refused{"UnknownOption", {"export", "a.note", "--verbose"}, "unknown option '--verbose'"},
        Refused{"NoInput", {"import", "-o", "x.note"}, "import needs the file to read"},
        Refused{"TwoInputs", {"export", "a.note", "b.note"}, "export reads one file, not 2"},
        Refused{"OutputWithoutName", {"export", "a.note", "-o"}, "option '-o' needs a file name"},
        Refused{"OutputWithEmptyName",
                {"export", "a.note", "--output="},
                "option '--output' needs a file name"},
        Refused{
            "OutputTwice", {"export", "a.note", "-o", "x", "-o", "y"}, "the output is given twice"},
        Refused{"ForceWithoutOutput",
                {"import", "a.tsv", "--force"},
                "--force only applies to an output given with -o"},
        Refused{"UnknownSeparator",
                {"import", "a.tsv", "--separator", "pipe"},
                "--separator takes tab, comma or semicolon"},
        Refused{"SeparatorOnExport",
                {"export", "a.note", "--separator", "tab"},
                "option '--separator' does not belong to export"},
        Refused{"HangulReadingsOnExport",
                {"export", "a.note", "--hangul-readings"},
                "option '--hangul-readings' does not belong to export"},
        Refused{"UnknownOutputFormat",
                {"export", "a.note", "--to", "xlsx"},
                "--to takes tsv, csv, anki, kwordquiz or kvtml"},
        Refused{"UnknownInputFormat",
                {"import", "a.txt", "--from=xlsx"},
                "--from takes text, two-columns, anki, kwordquiz or kvtml"},
        Refused{"ToOnImport",
                {"import", "a.txt", "--to", "anki"},
                "option '--to' does not belong to import"},
        Refused{"HeaderWithAnki",
                {"export", "a.note", "--to", "anki", "--header"},
                "--header only applies to --to tsv or csv"},
        Refused{"CountTagsWithoutAnki",
                {"export", "a.note", "--count-tags"},
                "--count-tags only applies to --to anki"},
        Refused{"HeaderWithKvtml",
                {"import", "a.kvtml", "--from", "kvtml", "--header"},
                "--header only applies to --from text or two-columns"},
        Refused{"UnknownSemicolonPolicy",
                {"import", "a.txt", "--semicolon=keep"},
                "--semicolon takes fullwidth or skip"},
        Refused{"NotetypeWithoutAnki",
                {"export", "a.note", "--notetype", "Basic"},
                "--notetype only applies to --to anki"},
        Refused{"SafeFormulasWithAnki",
                {"export", "a.note", "--to", "anki", "--safe-formulas"},
                "--safe-formulas only applies to --to tsv or csv"},
        Refused{"HtmlWithKvtml",
                {"import", "a.kvtml", "--from", "kvtml", "--html"},
                "--html only applies to --from anki"},
        Refused{"SafeFormulasOnImport",
                {"import", "a.txt", "--safe-formulas"},
                "option '--safe-formulas' does not belong to import"},
        Refused{"OutputOnKana", {"kana", "-o", "x"}, "option '-o' does not belong to kana"},
        Refused{"FlagWithAValue",
                {"export", "a.note", "--header=yes"},
                "option '--header' takes no value"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace wordkit::wordnote
