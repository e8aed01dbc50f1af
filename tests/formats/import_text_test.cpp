// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/import_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace wordkit::formats {
namespace {

using namespace std::string_literals;

std::vector<WordEntry> EntriesOf(const WordBook& book) {
  std::vector<WordEntry> entries;
  for (const WordEntryView e : book) {
    entries.push_back(e.ToEntry());
  }
  return entries;
}

struct CountCase {
  std::string field;
  std::int32_t count;
};

TEST(ImportCount, AcceptsSignedWholeNumbersWithBlanksAround) {
  const CountCase cases[] = {
      {"", 1},
      {"  ", 1},
      {"7", 7},
      {" 7 ", 7},
      {"+8", 8},
      {"-3", -3},
      {"0", 0},
      {"007", 7},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
  };
  for (const CountCase& c : cases) {
    auto imported = ImportText("w\tr\tm\t" + c.field + "\n", {});
    ASSERT_TRUE(std::holds_alternative<ImportedBook>(imported)) << '"' << c.field << '"';
    EXPECT_EQ(EntriesOf(std::get<ImportedBook>(imported).book),
              (std::vector<WordEntry>{{u"w", u"r", u"m", c.count}}))
        << '"' << c.field << '"';
  }
}

TEST(ImportCount, RefusesAnythingElse) {
  const std::string notWhole[] = {"x5", "5x", "1.5", "1 2", "-", "+-1", "--1", "１", "1e3"};
  for (const std::string& field : notWhole) {
    auto imported = ImportText("w\tr\tm\t1\nv\tr\tm\t" + field + "\n", {});
    ASSERT_TRUE(std::holds_alternative<InputProblem>(imported)) << field;
    EXPECT_EQ(std::get<InputProblem>(imported).line, 2u);
    EXPECT_EQ(std::get<InputProblem>(imported).what,
              "the count \"" + field + "\" is not a whole number");
  }
  for (std::string field : {"2147483648", "-2147483649", "99999999999999999999"}) {
    auto imported = ImportText("w\tr\tm\t" + field + "\n", {});
    ASSERT_TRUE(std::holds_alternative<InputProblem>(imported)) << field;
    EXPECT_EQ(std::get<InputProblem>(imported).what,
              "the count \"" + field + "\" is beyond the 32-bit range (-2147483648 to 2147483647)");
  }
}

TEST(ImportRows, FirstRowOfAWordWinsAndTheOthersAreNoted) {
  auto imported = ImportText("b\t1\t\t1\na\t2\t\nb\t3\t\t3\nb\t4\t\t4\n", {});
  ASSERT_TRUE(std::holds_alternative<ImportedBook>(imported));
  const ImportedBook& book = std::get<ImportedBook>(imported);
  EXPECT_EQ(EntriesOf(book.book),
            (std::vector<WordEntry>{{u"a", u"2", u"", 1}, {u"b", u"1", u"", 1}}));
  ASSERT_EQ(book.notes.size(), 2u);
  EXPECT_EQ(book.notes[0].line, 3u);
  EXPECT_EQ(book.notes[0].what,
            "the word \"b\" came before on line 1; that row is kept and this one left out");
  EXPECT_EQ(book.notes[1].line, 4u);
}

TEST(ImportRows, HeaderIsSkippedOnlyWhenAskedFor) {
  const std::string text = "word\treading\tmeaning\tcount\nねこ\tねこ\t고양이\t2\n";
  auto withHeader = ImportText(text, {std::nullopt, true, false});
  ASSERT_TRUE(std::holds_alternative<ImportedBook>(withHeader));
  EXPECT_EQ(EntriesOf(std::get<ImportedBook>(withHeader).book),
            (std::vector<WordEntry>{{u"ねこ", u"ねこ", u"고양이", 2}}));

  auto without = ImportText(text, {});
  ASSERT_TRUE(std::holds_alternative<InputProblem>(without));
  EXPECT_EQ(std::get<InputProblem>(without).what,
            "the count \"count\" is not a whole number (if the first line names the columns, "
            "add --header)");
}

TEST(ImportRows, HangulReadingsBecomeKanaOnlyWhenAskedFor) {
  const std::string text = "花\t하나\t꽃\n";
  auto converted = ImportText(text, {std::nullopt, false, true});
  auto kept = ImportText(text, {});
  ASSERT_TRUE(std::holds_alternative<ImportedBook>(converted));
  ASSERT_TRUE(std::holds_alternative<ImportedBook>(kept));
  EXPECT_EQ(std::get<ImportedBook>(converted).book.At(0).yomigana, u"はな");
  EXPECT_EQ(std::get<ImportedBook>(kept).book.At(0).yomigana, u"하나");
}

TEST(ImportRows, GivenSeparatorOverridesTheDetectedOne) {
  auto imported = ImportText("a,b\tc\td\te\n", {u',', false, false});
  ASSERT_TRUE(std::holds_alternative<ImportedBook>(imported));  // two columns
  EXPECT_EQ(std::get<ImportedBook>(imported).book.At(0).meaning, u"b\tc\td\te");
  imported = ImportText("w,a\tb,c\n", {u',', false, false});
  ASSERT_TRUE(std::holds_alternative<ImportedBook>(imported));
  EXPECT_EQ(std::get<ImportedBook>(imported).book.At(0).yomigana, u"a\tb");
}

TEST(ImportRows, TextWithLinesEndedByCrAloneIsRefusedAsSuch) {
  const std::string refusal =
      "the lines end in a carriage return (CR) alone; save the text with line ends LF or CR LF";
  for (std::string text : {"a\tb\tc\t1\rd\te\tf\t2\r", "\"x\ry\"\tb\tc\rd\te\tf\r"}) {
    auto imported = ImportText(text, {});
    ASSERT_TRUE(std::holds_alternative<InputProblem>(imported)) << text;
    EXPECT_EQ(std::get<InputProblem>(imported).line, 1u);
    EXPECT_EQ(std::get<InputProblem>(imported).what, refusal);
  }
  // A CR inside a row of a text with LF line ends is the field's, and refused as that.
  auto imported = ImportText("a\tb\tc\nd\te\rf\tg\n", {});
  ASSERT_TRUE(std::holds_alternative<InputProblem>(imported));
  EXPECT_EQ(std::get<InputProblem>(imported).line, 2u);
}

TEST(ImportRows, SecondByteOrderMarkIsLeftOutWithANote) {
  for (std::string text :
       {"\xEF\xBB\xBF\xEF\xBB\xBFねこ\tねこ\t고양이\n"s,
        "\xFF\xFE\xFF\xFE\x6D\x30\x53\x30\t\0\x6D\x30\x53\x30\t\0\x20\xAC\n\0"s}) {
    auto imported = ImportText(text, {});
    ASSERT_TRUE(std::holds_alternative<ImportedBook>(imported));
    const ImportedBook& book = std::get<ImportedBook>(imported);
    EXPECT_EQ(book.book.At(0).word, u"ねこ");
    ASSERT_EQ(book.notes.size(), 1u);
    EXPECT_EQ(book.notes[0].line, 1u);
    EXPECT_EQ(book.notes[0].what, "a second byte-order mark at the start is left out");
  }
}

}  // namespace
}  // namespace wordkit::formats
