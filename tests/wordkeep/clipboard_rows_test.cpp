// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <variant>

#include "core/utf.h"

#include "wordkeep/logic/clipboard_rows.h"

namespace wordkit {
namespace {

TEST(ClipboardRows, APastedTextGivesWordsByTheAddRulesOrIsRefusedWhole) {
  // Lines are counted from 1, which leaves 0 free to mean that the text was pasted.
  struct Case {
    const char* name;
    std::u16string_view text;
    std::vector<BookChange> words;  // when pasted
    std::size_t refusedLine;        // 0 when pasted
  };
  const Case cases[] = {
      {"four cells: the count is not taken",
       u"猫\tねこ\t고양이\t3\n",
       {AddChange(u"猫", u"ねこ", u"고양이")},
       0},
      {"two cells are a word and its meaning",
       u"犬\t개\r\n鳥\t\t새\r\n",
       {AddChange(u"犬", u"", u"개"), AddChange(u"鳥", u"", u"새")},
       0},
      {"a word a line",
       u"はな\r\n\nさくら",
       {AddChange(u"はな", u"", u""), AddChange(u"さくら", u"", u"")},
       0},
      {"a reading in Hangul becomes kana", u"花\t하나\t꽃", {AddChange(u"花", u"はな", u"꽃")}, 0},
      {"a spreadsheet's quoted cell",
       u"\"a \"\"b\"\"\"\t\t\"x\ty\"\n",
       {AddChange(u"a \"b\"", u"", u"x\ty")},
       0},
      {"a line without tabs keeps its quotes", u"\"q\"", {AddChange(u"\"q\"", u"", u"")}, 0},
      {"nothing", u"\r\n\n", {}, 0},
      {"a quoted line break", u"a\tb\n\"c\nd\"\te\n", {}, 2},
      {"five cells", u"a\n\tb\tc\td\te\tf", {}, 2},
      {"a row without its word", u"a\tb\n\t\tc\n", {}, 2},
      {"a ';' a note file cannot carry", u"a\tb;c\n", {}, 1},
      {"an open quote", u"\"a\tb\n", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pasted = PastedChanges(c.text);
    // The result is either a refusal or the words, so a good first row before a bad second one
    // yields no words at all.
    if (c.refusedLine != 0) {
      ASSERT_TRUE(std::holds_alternative<PasteRefusal>(pasted));
      EXPECT_EQ(std::get<PasteRefusal>(pasted).line, c.refusedLine);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<std::vector<BookChange>>(pasted));
    EXPECT_EQ(std::get<std::vector<BookChange>>(pasted), c.words);
  }
}

TEST(ClipboardRows, CopiedRowsPasteAsTheSameWords) {
  // The second entry has a tab and quotation marks inside its cells, which must survive the
  // tab-separated form. The counts 2, 1 and 7 are copied out but not taken back, so the expected
  // changes lack them.
  const std::vector<WordEntry> entries = {
      {u"猫", u"ねこ", u"고양이", 2}, {u"tab\there", u"", u"\"quoted\"", 1}, {u"#1", u"", u"", 7}};
  const std::vector<WordEntryView> views(entries.begin(), entries.end());
  const std::string copied = CopiedRows(views);
  // Just the first row is compared as text. Without a newline, npos + 1 wraps to 0 and the empty
  // result fails the check.
  EXPECT_EQ(copied.substr(0, copied.find('\n') + 1), "猫\tねこ\t고양이\t2\n");
  auto pasted = PastedChanges(FromUtf8(copied).value());
  ASSERT_TRUE(std::holds_alternative<std::vector<BookChange>>(pasted));
  EXPECT_EQ(std::get<std::vector<BookChange>>(pasted),
            (std::vector{AddChange(u"猫", u"ねこ", u"고양이"),
                         AddChange(u"tab\there", u"", u"\"quoted\""), AddChange(u"#1", u"", u"")}));
}

}  // namespace
}  // namespace wordkit
