// SPDX-License-Identifier: GPL-3.0-or-later
// The readers and writers of other programs' files, over small hand-written fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/utf.h"
#include "formats/export_anki.h"
#include "formats/export_format.h"
#include "formats/export_kvtml.h"
#include "formats/export_kwordquiz.h"
#include "formats/html_text.h"
#include "formats/import_kvtml.h"
#include "formats/import_text.h"

namespace wordkit {

void PrintTo(const WordEntry& e, std::ostream* out) {
  *out << ToUtf8(e.word) << ';' << ToUtf8(e.yomigana) << ';' << ToUtf8(e.meaning) << ';'
       << e.repeatCount;
}

namespace formats {
namespace {

const std::filesystem::path kData = WORDNOTE_DATA;

std::string Fixture(const std::string& name) {
  std::ifstream in(kData / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_TRUE(in.good() || in.eof()) << name;
  return bytes.str();
}

std::vector<WordEntry> EntriesOf(const WordBook& book) {
  std::vector<WordEntry> entries;
  for (const WordEntryView e : book) {
    entries.push_back(e.ToEntry());
  }
  return entries;
}

WordBook BookOf(const std::vector<WordEntry>& entries) {
  WordBook book;
  book.AssignInOrder({entries.begin(), entries.end()});
  return book;
}

struct ImportCase {
  std::string fixture;
  std::optional<InputFormat> from;
  std::vector<WordEntry> entries;  // in book order
  std::vector<std::string> notes;
};

TEST(ImportOtherPrograms, ReadsEachFormatTellingItApartByItself) {
  const ImportCase cases[] = {
      {"anki-notes.txt",
       std::nullopt,
       {{u"<本>", u"ほん", u"책 & 서적", 2},
        {u"ありがとう", u"", u"고맙습니다 감사합니다", 1},
        {u"犬", u"いぬ", u"개 (강아지)", 1},
        {u"猫", u"ねこ", u"고양이", 3}},
       {}},
      {"anki-three-fields.csv",
       std::nullopt,
       {{u"食べる", u"たべる", u"먹다", 1}, {u"飲む, 呑む", u"のむ", u"마시다 <술>", 5}},
       {}},
      {"kwordquiz.csv",
       std::nullopt,
       {{u"犬", u"", u"개", 1}, {u"猫", u"", u"고양이", 1}, {u"鳥", u"とり", u"새", 1}},
       {}},
      {"two-columns.tsv",
       std::nullopt,
       {{u"犬, 狗", u"", u"개", 1}, {u"猫", u"", u"고양이", 1}},
       {}},
      {"parley.kvtml",
       std::nullopt,
       {{u"犬", u"", u"개 <강아지>", 1}, {u"猫", u"ねこ", u"고양이", 1}},
       {"line 18: only each entry's word, reading and meaning are read; left out: further "
        "languages, grades, other fields (comments, examples ...)"}},
      // Told by --from: the same words read the other way.
      {"two-columns.tsv",
       InputFormat::KWordQuiz,
       {{u"\"犬, 狗\"", u"", u"개", 1}, {u"猫", u"", u"고양이", 1}},
       {}},
  };
  for (const ImportCase& c : cases) {
    ImportSettings settings;
    settings.format = c.from;
    auto imported = ImportText(Fixture(c.fixture), settings);
    ASSERT_TRUE(std::holds_alternative<ImportedBook>(imported))
        << c.fixture << ": " << std::get<InputProblem>(imported).what;
    const ImportedBook& book = std::get<ImportedBook>(imported);
    EXPECT_EQ(EntriesOf(book.book), c.entries) << c.fixture;
    std::vector<std::string> notes;
    for (const InputProblem& note : book.notes) {
      notes.push_back("line " + std::to_string(note.line) + ": " + note.what);
    }
    EXPECT_EQ(notes, c.notes) << c.fixture;
  }
}

struct RefusalCase {
  std::string bytes;
  std::size_t line;
  std::string what;
};

TEST(ImportOtherPrograms, RefusesWhatANoteFileCannotCarryWithItsLine) {
  const RefusalCase cases[] = {
      // What is left once the HTML is text.
      {"#html:true\nw\tr<br>a;b\n", 2, "the meaning \"r a;b\" holds ';'"},
      {"#html:false\nw\t\"a\nb\"\n", 2, "the meaning \"a\nb\" holds a line break (LF)"},
      {"#separator:tab\n#tags column:3\nw\tm\tcount:x\n", 3,
       "the count \"x\" is not a whole number"},
      {"#separator:wave\nw\tm\n", 1, "the file header \"#separator:wave\" names no separator"},
      {"#separator:tab\n\nw\n", 3, "the note has 1 field; expected at least word and meaning"},
      {"Title:\tt\n\tmeaning\n", 2, "the word is empty"},
      {"<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n<entries>\n</kvtml>\n", 4,
       "is not well-formed XML"},
      {"<?xml version=\"1.0\"?>\n<kvtml version=\"1.0\"/>\n", 2,
       "is KVTML of a version before 2.0"},
      {"<?xml version=\"1.0\"?>\n<html/>\n", 2, "is XML but not a KVTML document"},
      {"<kvtml version=\"2.0\"><entries><entry id=\"0\"><translation id=\"0\"><text>a;b</text>"
       "</translation></entry></entries></kvtml>",
       1, "the word \"a;b\" holds ';'"},
  };
  for (const RefusalCase& c : cases) {
    auto imported = ImportText(c.bytes, {});
    ASSERT_TRUE(std::holds_alternative<InputProblem>(imported)) << c.bytes;
    const InputProblem& problem = std::get<InputProblem>(imported);
    EXPECT_EQ(problem.line, c.line) << c.bytes;
    EXPECT_TRUE(problem.what.starts_with(c.what)) << c.bytes << " -> " << problem.what;
  }
}

TEST(HtmlToText, BreaksBecomeOneBlankEntitiesAreDecodedOtherTagsGo) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"a<br>b", u"a b"},
      {u"a<BR/>b<br />c", u"a b c"},
      {u"<div>a</div><div>b</div>", u"a b"},
      {u"a<br><br>b", u"a b"},
      {u"<b>굵게</b> <i>기울임</i>", u"굵게 기울임"},
      {u"a&nbsp;b&amp;c&lt;d&gt;&quot;&apos;", u"a b&c<d>\"'"},
      {u"&#12354;&#x3044;&#X3046;", u"あいう"},
      {u"&#0;&#xD800;&bogus;&", u"&#0;&#xD800;&bogus;&"},
      {u"1 < 2, 3<4", u"1 < 2, 3<4"},
      {u"a<!-- <br> -->b", u"ab"},
      {u"<span style=\"x\">a</span>", u"a"},
      {u"a<", u"a<"},
  };
  for (const auto& [html, text] : cases) {
    EXPECT_EQ(HtmlToText(html), text) << ToUtf8(html);
  }
}

std::string Exported(const WordList& words, OutputFormat format, bool countTags = false) {
  StringDestination text;
  ByteSink sink(text, 7);  // a small buffer: every writer must cope with flushes anywhere
  switch (format) {
    case OutputFormat::Anki:
      ExportAnki(words, sink, {u"단어\t장", countTags});
      break;
    case OutputFormat::KWordQuiz:
      ExportKWordQuiz(words, sink, u"단어 장");
      break;
    case OutputFormat::Kvtml:
      ExportKvtml(words, sink, u"단어 & 장");
      break;
    case OutputFormat::Tsv:
    case OutputFormat::Csv:
      break;
  }
  sink.Flush();
  return text.Text();
}

const std::vector<WordEntry> kTricky = {
    {u"\"引用\"", u"", u"a\tb", 1},
    {u"#番号", u"ばんごう", u"번호 <#> & \"기호\"", 12},
    {u"猫", u"ねこ", u"고양이", -3},
};

TEST(ExportOtherPrograms, AnkiGetsItsHeadersEscapedFieldsAndQuotesOnlyWhereItsReaderNeedsThem) {
  WordBook book = BookOf(kTricky);
  EXPECT_EQ(Exported(BookWords(book), OutputFormat::Anki),
            "#separator:tab\n#html:true\n#notetype:Basic\n#deck:단어 장\n#columns:Front\tBack\n"
            "#wordnote columns Front word, Back reading<br>meaning\n"
            "\"\"\"引用\"\"\"\t\"a\tb\"\n"
            "\"#番号\"\tばんごう<br>번호 &lt;#&gt; &amp; \"기호\"\n"
            "猫\tねこ<br>고양이\n");
  EXPECT_EQ(Exported(BookWords(book), OutputFormat::Anki, true),
            "#separator:tab\n#html:true\n#notetype:Basic\n#deck:단어 장\n"
            "#columns:Front\tBack\tTags\n#tags column:3\n"
            "#wordnote columns Front word, Back reading<br>meaning\n"
            "\"\"\"引用\"\"\"\t\"a\tb\"\tcount:1\n"
            "\"#番号\"\tばんごう<br>번호 &lt;#&gt; &amp; \"기호\"\tcount:12\n"
            "猫\tねこ<br>고양이\tcount:-3\n");
}

TEST(ExportOtherPrograms, KWordQuizGetsWordMeaningReadingWithoutQuotes) {
  WordBook book = BookOf(kTricky);
  StringDestination text;
  ByteSink sink(text);
  EXPECT_EQ(ExportKWordQuiz(BookWords(book), sink, u"단어\t장"), 1u);
  sink.Flush();
  EXPECT_EQ(text.Text(),
            "Title:\t단어 장\n日本語\t한국어\t読み\n"
            "\"引用\"\ta b\t\n#番号\t번호 <#> & \"기호\"\tばんごう\n猫\t고양이\tねこ\n");
}

// What the KVTML writer writes, a KVTML reader takes back: the XML library parses every
// byte of it, escapes included.
TEST(ExportOtherPrograms, KvtmlReadsBackWithEveryWordReadingAndMeaning) {
  WordBook book = BookOf(kTricky);
  std::string kvtml = Exported(BookWords(book), OutputFormat::Kvtml);
  EXPECT_NE(kvtml.find("<title>단어 &amp; 장</title>"), std::string::npos);
  EXPECT_NE(kvtml.find("<kvtml version=\"2.0\">"), std::string::npos);
  auto imported = ImportKvtml(kvtml, {});
  ASSERT_TRUE(std::holds_alternative<ImportedBook>(imported))
      << std::get<InputProblem>(imported).what;
  std::vector<WordEntry> expected = kTricky;
  for (WordEntry& e : expected) {
    e.repeatCount = 1;  // KVTML keeps no count
  }
  EXPECT_EQ(EntriesOf(std::get<ImportedBook>(imported).book), expected);

  // An empty book has no entries element, which KVTML readers refuse when it is empty.
  WordBook empty;
  std::string none = Exported(BookWords(empty), OutputFormat::Kvtml);
  EXPECT_EQ(none.find("<entries"), std::string::npos);
  EXPECT_TRUE(std::holds_alternative<ImportedBook>(ImportKvtml(none, {})));
}

TEST(ExportOtherPrograms, KvtmlRefusesWhatXmlCannotCarryNamingTheFieldAndTheCharacter) {
  const std::pair<WordEntry, std::string> cases[] = {
      {{u"w\x01", u"r", u"m", 1}, "the word \"w\x01\" holds a control character (U+0001)"},
      {{u"w", u"r", u"a\x1F", 1},
       "the meaning of the word \"w\" holds a control character (U+001F)"},
      {{u"w", u"\uFFFE", u"m", 1}, "the reading of the word \"w\" holds U+FFFE (no character)"},
      {{u"w", u"r", std::u16string(1, char16_t{0xDC00}), 1},
       "the meaning of the word \"w\" holds a lone surrogate (U+DC00)"},
  };
  for (const auto& [entry, what] : cases) {
    WordBook book = BookOf({entry});
    auto problem = KvtmlProblem(BookWords(book));
    ASSERT_TRUE(problem.has_value()) << what;
    EXPECT_EQ(*problem, what + ", which XML cannot carry");
  }
  WordBook fine = BookOf({{u"w", u"\t\r\n", u"\U0001F431", 1}});
  EXPECT_FALSE(KvtmlProblem(BookWords(fine)).has_value());
}

}  // namespace
}  // namespace formats
}  // namespace wordkit
