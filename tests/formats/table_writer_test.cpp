// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/table_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/utf.h"
#include "formats/text_table.h"

namespace wordkit::formats {
namespace {

// What a writer over a sink of `bufferBytes` gathers, once flushed.
class Written {
 public:
  explicit Written(std::size_t bufferBytes = ByteSink::kBufferBytes)
      : sink_(text_, bufferBytes), writer_(sink_) {}
  TableWriter& Writer() { return writer_; }
  // Flushes first, since bytes still in the sink's buffer have not reached `text_`; without it a
  // short output could come back empty.
  std::string Text() {
    sink_.Flush();
    return text_.Text();
  }

 private:
  // The order of these three matters: members are built in the order declared, `sink_` is given
  // `text_`, and `writer_` is given `sink_`.
  StringDestination text_;
  ByteSink sink_;
  TableWriter writer_;
};

// The field alone, with no separator or line end after it, from a fresh writer on each call.
std::string WrittenField(std::u16string_view field) {
  Written written;
  written.Writer().Field(field);
  return written.Text();
}

// The comma counts even though the writer's default separator is a tab, while a semicolon, a space
// or a hyphen does not. A quote inside is doubled and then the whole is wrapped, so a lone quote
// comes out as four. In the longer cases the special unit sits at the edges of a group of eight:
// the tab in `0123456\t89` is the last unit of the first group, the line break in `01234567\n` the
// first one after it.
TEST(TableWriter, QuotesAFieldWithATabALineBreakAQuoteACommaOrALeadingByteOrderMark) {
  struct Case {
    std::u16string field;
    std::string written;
  } cases[] = {
      {u"ねこ", "ねこ"},
      {u"", ""},
      {u"a;b c-d", "a;b c-d"},
      {u"a,b", "\"a,b\""},
      {u"a\tb", "\"a\tb\""},
      {u"a\rb", "\"a\rb\""},
      {u"a\nb", "\"a\nb\""},
      {u"say \"hi\"", "\"say \"\"hi\"\"\""},
      {u"\"", "\"\"\"\""},
      {u"\uFEFFa",
       "\"\xEF\xBB\xBF"
       "a\""},
      {u"a\uFEFF", "a\xEF\xBB\xBF"},
      // Longer fields, whose units are looked at eight at a time.
      {u"고양이고양이고양이고양이", "고양이고양이고양이고양이"},
      {u"고양이고양이고양이고양이,", "\"고양이고양이고양이고양이,\""},
      {u"0123456789abcdef\"", "\"0123456789abcdef\"\"\""},
      {u"01234567\n", "\"01234567\n\""},
      {u"0123456\t89", "\"0123456\t89\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrittenField(c.field), c.written) << c.written;
  }
}

// Expected bytes come from `ToUtf8` itself, so for unpaired surrogates this holds the two
// converters to the same answer, whatever it is. In the `abcdefg` case the lone surrogate is the
// eighth unit, and the 17 ß leave one unit over after two groups of eight. No text here needs
// quotes, which would break the comparison.
TEST(TableWriter, WritesUtf8AsTheCoreConverterDoes) {
  const std::u16string texts[] = {
      u"abc",
      u"ß",
      u"고양이",
      u"猫",
      u"\U0001F431",
      {char16_t{0xD800}, u'x'},
      {u'x', char16_t{0xDC00}},
      {char16_t{0xDBFF}},
      std::u16string(1, u'\0'),
      u"\uFFFF",
      u"ねこ ねこ ねこ ねこ \U0001F431 ねこ",
      u"abcdefgh\U0001F431abcdefgh",
      {u'a', u'b', u'c', u'd', u'e', u'f', u'g', char16_t{0xD800}, u'x', u'y'},
      u"ßßßßßßßßßßßßßßßßß",
  };
  for (const std::u16string& text : texts) {
    EXPECT_EQ(WrittenField(text), ToUtf8(text)) << ToUtf8(text);
  }
}

TEST(TableWriter, WritesRowsWhole_WhateverTheSizeOfItsBuffer) {
  // One byte is less than a single Hangul syllable takes and ten is less than a row, while 1 << 16
  // holds the whole output of about 52,800 bytes until the final flush.
  for (std::size_t bufferBytes : {1u, 10u, 1u << 16}) {
    Written out(bufferBytes);
    std::string written;
    for (int i = 0; i < 2000; ++i) {
      out.Writer().Row(u"고양이", u"ね\tこ", u"", i - 1000);
      out.Writer().Raw("x");
      written += "고양이\t\"ね\tこ\"\t\t" + std::to_string(i - 1000) + "\nx";
    }
    // The lowest value has no positive counterpart in 32 bits, so digits cannot be had by simply
    // negating it.
    out.Writer().Row(u"", u"", u"", std::numeric_limits<std::int32_t>::min());
    written += "\t\t\t-2147483648\n";
    EXPECT_EQ(out.Text(), written) << bufferBytes;
  }
}

// `#html:true` is quoted at the start of a row, but a bare `#` in second place, `Title:` in third
// and `a#` at the start are not. `Title:\tx` holds a tab, which calls for quotes by itself.
TEST(TableWriter, QuotesAWordThatWouldReadAsAnotherProgramsFileHeader) {
  Written out;
  out.Writer().Row(u"#html:true", u"#", u"Title:", 1);
  out.Writer().Row(u"Title:\tx", u"r", u"m", 2);
  out.Writer().Row(u"a#", u"r", u"m", 3);
  EXPECT_EQ(out.Text(), "\"#html:true\"\t#\tTitle:\t1\n\"Title:\tx\"\tr\tm\t2\na#\tr\tm\t3\n");
}

// The apostrophe goes inside the quotes, before the first character of the field. The number -7
// stays bare though the text `-` is guarded, and `a=b` is left alone because its sign does not
// lead.
TEST(TableWriter, GuardsWhatASpreadsheetWouldRunAsAFormulaOnlyWhenAsked) {
  for (bool safe : {false, true}) {
    StringDestination text;
    ByteSink sink(text, 5);
    TableWriter writer(sink, ',', safe);
    writer.Row(u"=HYPERLINK(\"http://x\",\"y\")", u"+1", u"-", -7);
    writer.Row(u"@SUM(A1)", u"a=b", u"고양이", 1);
    sink.Flush();
    EXPECT_EQ(text.Text(), safe ? "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",'+1,'-,-7\n"
                                  "'@SUM(A1),a=b,고양이,1\n"
                                : "\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",+1,-,-7\n"
                                  "@SUM(A1),a=b,고양이,1\n")
        << safe;
  }
}

// What the writer quotes, the reader takes back as it was.
TEST(TableWriter, WrittenFieldsReadBackWhole) {
  const std::vector<std::u16string> fields = {u"a\"b", u"\t",       u"\r\n", u"\"\"",
                                              u"",     u"ねこ\n犬", u"end"};
  Written out;
  for (const std::u16string& field : fields) {
    out.Writer().Field(field);
    // Compares addresses, not contents, so only the last element ends the row even if another
    // field held the same text. This needs `field` to be a reference.
    out.Writer().Raw(&field == &fields.back() ? "\n" : "\t");
  }
  auto read = ReadTable(FromUtf8(out.Text()).value(), u'\t');
  ASSERT_TRUE(std::holds_alternative<std::vector<TableRow>>(read));
  const auto& rows = std::get<std::vector<TableRow>>(read);
  // The line breaks inside `\r\n` and `ねこ\n犬` must stay within their fields; read as row ends they
  // would give more than one row.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].fields, fields);
}

}  // namespace
}  // namespace wordkit::formats
