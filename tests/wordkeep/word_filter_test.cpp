// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "core/note_codec.h"
#include "tests/support/note_bytes.h"
#include "wordkeep/logic/word_filter.h"

namespace wordkit {
namespace {

WordBook BookOf(std::u16string_view records) {
  WordBook book;
  DecodeNoteFile(test_support::NoteBytes(records), book);
  return book;
}

std::vector<std::u16string> WordsAt(const WordBook& book,
                                    const std::vector<std::uint32_t>& positions) {
  std::vector<std::u16string> words;
  for (std::uint32_t position : positions) {
    words.emplace_back(book.At(position).word);
  }
  return words;
}

std::vector<std::uint32_t> OneByOne(const WordFilter& filter, const WordBook& book) {
  std::vector<std::uint32_t> found;
  for (std::uint32_t position = 0; position < book.Count(); ++position) {
    if (filter.Matches(book.At(position))) {
      found.push_back(position);
    }
  }
  return found;
}

TEST(WordFilter, ATextLeavesTheWordsWhoseWordReadingOrMeaningHoldIt) {
  const WordBook book = BookOf(
      u"Neko;;Cat;1\r\na;あ;에이;1\r\nはな;はな;꽃;1\r\n犬;いぬ;개, "
      u"강아지;12\r\n猫;ねこ;고양이;1\r\n"
      u"花;はな;꽃 한 송이;2\n");
  struct Case {
    std::u16string_view text;
    std::vector<std::u16string> words;
  };
  const Case cases[] = {
      {u"はな", {u"はな", u"花"}},
      {u"하나", {u"はな", u"花"}},  // Hangul finds its kana in words and readings
      {u"하", {u"はな", u"花"}},
      {u"꽃", {u"はな", u"花"}},
      {u"꽃 한", {u"花"}},
      {u"ねこ", {u"猫"}},
      {u"NEKO", {u"Neko"}},  // Latin letters in either case
      {u"cat", {u"Neko"}},
      {u"개, 강", {u"犬"}},
      {u"에이", {u"a"}},
      {u"1", {}},     // counts are not searched
      {u";", {}},     // nor what stands between the fields
      {u"な;", {}},   // nor across them
      {u"이;1", {}},  //
      {u"고양이들", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    WordFilter filter;
    filter.SetText(c.text);
    EXPECT_EQ(WordsAt(book, filter.Find(book)), c.words);
    EXPECT_EQ(filter.Find(book), OneByOne(filter, book));
  }
}

TEST(WordFilter, MoreLettersLookOnlyAmongTheWordsFoundAlready) {
  const WordBook book = BookOf(u"はな;;;1\r\nはなび;;;1\r\nはし;;;1\r\nひ;;;1\n");
  WordFilter filter;
  filter.SetText(u"は");
  const std::vector<std::uint32_t> first = filter.Find(book);
  EXPECT_EQ(first.size(), 3u);
  WordFilter more;
  more.SetText(u"はな");
  EXPECT_TRUE(more.Narrows(u"は"));
  EXPECT_FALSE(more.Narrows(u"ひ"));
  EXPECT_EQ(WordsAt(book, more.Narrow(book, first)),
            (std::vector<std::u16string>{u"はな", u"はなび"}));
  WordFilter hangul;
  hangul.SetText(u"하나비");  // its kana hold the kana of 하나 too
  EXPECT_TRUE(hangul.Narrows(u"하나"));
}

TEST(WordFilter, AWholeBookIsSearchedAsItsWordsOneByOneWouldBe) {
  // Many blocks, words added one by one (blocks with texts of their own).
  std::mt19937 random(7);
  WordBook book;
  const std::u16string letters = u"あいうえおかAbc하나;";
  auto text = [&](std::size_t most) {
    std::u16string t;
    for (auto n = random() % most; n > 0; --n) {
      t += letters[random() % (letters.size() - 1)];
    }
    return t;
  };
  for (int i = 0; i < 40000; ++i) {  // blocks enough for the search to be shared out
    std::u16string word = text(5) + u"w";
    book.AddWord(word, text(4), text(8));
  }
  for (const char16_t* needle : {u"あい", u"b", u"AB", u"하나", u"나", u"かかか", u"w"}) {
    WordFilter filter;
    filter.SetText(needle);
    EXPECT_EQ(filter.Find(book), OneByOne(filter, book));
  }
}

}  // namespace
}  // namespace wordkit
