// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/text_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wordkit::formats {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `TableRow`; inside the unnamed namespace below it would not be found.
void PrintTo(const TableRow& row, std::ostream* out) {
  *out << "line " << row.line << " with " << row.fields.size() << " fields";
}

namespace {

using Fields = std::vector<std::u16string>;

struct TableCase {
  // Becomes part of the test's name, so it must be unique within the suite and made of letters and
  // digits.
  const char* name;
  std::u16string text;
  char16_t separator;
  std::vector<TableRow> rows;
};

class TableReading : public testing::TestWithParam<TableCase> {};

TEST_P(TableReading, GivesTheRowsAndWhereTheyStart) {
  auto read = ReadTable(GetParam().text, GetParam().separator);
  // The message is evaluated only when the assertion fails, which is when the variant holds an
  // `InputProblem`; on success that `std::get` would throw.
  ASSERT_TRUE(std::holds_alternative<std::vector<TableRow>>(read))
      << std::get<InputProblem>(read).what;
  EXPECT_EQ(std::get<std::vector<TableRow>>(read), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableReading,
    testing::Values(
        TableCase{"PlainFields",
                  u"a\tb\tc\nd\te\tf",
                  u'\t',
                  {{1, Fields{u"a", u"b", u"c"}}, {2, Fields{u"d", u"e", u"f"}}}},
        TableCase{"CrLfEndsALineButALoneCrStaysInTheField",
                  u"a\rb\tc\r\nd\n",
                  u'\t',
                  {{1, Fields{u"a\rb", u"c"}}, {2, Fields{u"d"}}}},
        TableCase{"EmptyFieldsAtEitherEnd", u"\ta\t\n", u'\t', {{1, Fields{u"", u"a", u""}}}},
        TableCase{"QuotedFieldHoldsSeparatorsQuotesAndLineBreaks",
                  u"\"a,\"\"b\"\"\r\nc\",d\ne,f",
                  u',',
                  {{1, Fields{u"a,\"b\"\r\nc", u"d"}}, {3, Fields{u"e", u"f"}}}},
        TableCase{"EmptyQuotedField", u"\"\";x", u';', {{1, Fields{u"", u"x"}}}},
        TableCase{"QuoteInsideAPlainFieldIsText", u"a\"b\tc", u'\t', {{1, Fields{u"a\"b", u"c"}}}},
        TableCase{"OtherSeparatorsAreText", u"a;b,c\td", u'\t', {{1, Fields{u"a;b,c", u"d"}}}},
        TableCase{"BlankAndAllEmptyRowsAreLeftOut",
                  u"\n\na\n\t\t\n\r\nb\n\n",
                  u'\t',
                  {{3, Fields{u"a"}}, {6, Fields{u"b"}}}},
        TableCase{"NoText", u"", u'\t', {}}),
    [](const auto& test) { return std::string(test.param.name); });

struct BrokenTableCase {
  const char* name;
  std::u16string text;
  // Where the fault is reported, counted from 1; it need not be the line where reading stopped.
  std::size_t line;
  std::string what;
};

class BrokenTable : public testing::TestWithParam<BrokenTableCase> {};

TEST_P(BrokenTable, NamesTheLineAndTheFault) {
  auto read = ReadTable(GetParam().text, u'\t');
  // Must stop the test on failure, since the `std::get` calls below throw if a table was read
  // after all.
  ASSERT_TRUE(std::holds_alternative<InputProblem>(read));
  EXPECT_EQ(std::get<InputProblem>(read).line, GetParam().line);
  EXPECT_EQ(std::get<InputProblem>(read).what, GetParam().what);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTable,
    testing::Values(BrokenTableCase{"UnclosedQuoteNamesWhereItOpened", u"a\tb\n\"c\nd\ne\n", 2,
                                    "a quoted field is not closed"},
                    BrokenTableCase{"TextAfterTheClosingQuote", u"a\n\"b\nc\"d\te\n", 3,
                                    "text after the closing quote of a quoted field"}),
    [](const auto& test) { return std::string(test.param.name); });

struct SeparatorCase {
  const char* name;
  std::u16string text;
  char16_t separator;
};

class SeparatorDetection : public testing::TestWithParam<SeparatorCase> {};

TEST_P(SeparatorDetection, TakesTheMostFrequentOnTheFirstLine) {
  EXPECT_EQ(DetectSeparator(GetParam().text), GetParam().separator);
}

// Ties go to the tab first, then the semicolon, then the comma. Separators in quotes are not
// counted: `"a;b;c",d` has two semicolons inside and one comma outside, so the comma wins. In the
// last case, ending the line at the quoted break would leave no separator to count and give a tab
// instead of the comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeparatorDetection,
    testing::Values(SeparatorCase{"Tab", u"a\tb;c\td", u'\t'},
                    SeparatorCase{"Comma", u"a,b,c;d", u','},
                    SeparatorCase{"Semicolon", u"a;b;c,d", u';'},
                    SeparatorCase{"TabWinsATie", u"a\tb,c", u'\t'},
                    SeparatorCase{"SemicolonBeatsCommaInATie", u"a,b;c", u';'},
                    SeparatorCase{"NoneMeansTab", u"word", u'\t'},
                    SeparatorCase{"OnlyTheFirstLineCounts", u"a,b\r\nc;d;e;f", u','},
                    SeparatorCase{"QuotedTextDoesNotCount", u"\"a;b;c\",d", u','},
                    SeparatorCase{"LineBreakInsideQuotesDoesNotEndTheLine", u"\"a\n;;;\",b,c",
                                  u','}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace wordkit::formats
