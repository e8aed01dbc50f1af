// SPDX-License-Identifier: GPL-3.0-or-later
// Decks as the other programs write them (Anki's Notes in Plain Text with all its columns,
// KVTML from KWordQuiz and Parley with their locales and extra languages), the book each
// gives, and hostile inputs that once took quadratic time, made here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utf.h"
#include "formats/html_text.h"
#include "formats/import_anki.h"
#include "formats/import_kvtml.h"
#include "formats/import_text.h"

namespace wordkit {

void PrintTo(const WordEntry& e, std::ostream* out);  // formats_test.cpp

namespace formats {
namespace {

using Entries = std::vector<WordEntry>;
using Notes = std::vector<std::string>;

Entries EntriesOf(const WordBook& book) {
  Entries entries;
  for (const WordEntryView e : book) {
    entries.push_back(e.ToEntry());
  }
  return entries;
}

Notes NotesOf(const ImportedBook& book) {
  Notes notes;
  for (const InputProblem& note : book.notes) {
    notes.push_back("line " + std::to_string(note.line) + ": " + note.what);
  }
  return notes;
}

struct DeckCase {
  const char* what;
  std::string file;
  ImportSettings settings;
  Entries entries;  // in book order
  Notes notes;
};

ImportSettings Settings(SemicolonPolicy semicolons, bool html = false) {
  ImportSettings settings;
  settings.semicolons = semicolons;
  settings.html = html;
  return settings;
}

void ExpectBooks(const std::vector<DeckCase>& cases) {
  for (const DeckCase& c : cases) {
    auto imported = ImportText(c.file, c.settings);
    ASSERT_TRUE(std::holds_alternative<ImportedBook>(imported))
        << c.what << ": " << std::get<InputProblem>(imported).what;
    const ImportedBook& book = std::get<ImportedBook>(imported);
    EXPECT_EQ(EntriesOf(book.book), c.entries) << c.what;
    EXPECT_EQ(NotesOf(book), c.notes) << c.what;
  }
}

// Anki's export with every column it can add: GUID, note type, deck, the fields, tags.
const std::string kAnkiHeaders =
    "#separator:tab\n#html:true\n#guid column:1\n#notetype column:2\n#deck column:3\n"
    "#tags column:6\n";

TEST(AnkiDecks, GiveTheBookOfTheirNotes) {
  ExpectBooks({
      {"every column, a reading with marks",
       kAnkiHeaders + "Eq5<sG\tBasic\t일본어::N5\t今日\tきょう、こんにち<br>오늘\tleech count:2\n"
                      "b`9}0=\tBasic\t일본어::N5\t一つ\tひと(つ)<br>하나\t\n",
       {},
       {{u"一つ", u"ひと(つ)", u"하나", 1}, {u"今日", u"きょう、こんにち", u"오늘", 2}},
       {}},
      {"HTML with raw line breaks inside quotes",
       "#separator:tab\n#html:true\n犬\t\"いぬ<br>\n<div>개\n강아지</div>\"\n",
       {},
       {{u"犬", u"いぬ", u"개 강아지", 1}},
       {}},
      {"ruby and furigana give the reading",
       "#separator:tab\n#html:true\n<ruby>水<rt>みず</rt></ruby>\t물\n 食[た]べる\t먹다\n"
       "<ruby>漢<rp>(</rp><rt>かん</rt><rp>)</rp>字<rt>じ</rt></ruby>\t한자\n",
       {},
       {{u"水", u"みず", u"물", 1},
        {u"漢字", u"かんじ", u"한자", 1},
        {u"食べる", u"たべる", u"먹다", 1}},
       {}},
      {"a reading of its own wins over the furigana",
       "#separator:tab\n#html:true\n水[みず]\tすい\t물\n",
       {},
       {{u"水", u"すい", u"물", 1}},
       {}},
      {"clozes and sounds",
       "#separator:tab\n#html:true\n#notetype column:1\nCloze\t{{c1::水}}は大事\t\n"
       "Basic\t犬[sound:inu.mp3]\tいぬ<br>개\nCloze\t{{c2::猫}}\t\n",
       {},
       {{u"犬", u"いぬ", u"개", 1}},
       {"line 5: [sound:…] is left out of the text (here and on every later note); a note file "
        "holds no sound",
        "line 4: a cloze note ({{c1::…}}) holds no word and meaning to read; 2 such notes are left "
        "out"}},
      {"named entities",
       "#separator:tab\n#html:true\ncafé\tカフェ<br>caf&eacute;&hellip; &middot; &Eacute;&apos;\n",
       {},
       {{u"café", u"カフェ", u"café… · É'", 1}},
       {}},
      {"a ';' written fullwidth",
       "#separator:tab\n#html:true\n犬\tいぬ<br>개; 강아지\n猫\tねこ<br>고양이;냥이\n",
       Settings(SemicolonPolicy::Fullwidth),
       {{u"犬", u"いぬ", u"개； 강아지", 1}, {u"猫", u"ねこ", u"고양이；냥이", 1}},
       {"line 3: the meaning \"개; 강아지\" holds ';', written as the fullwidth '；' (here and in "
        "every later field)"}},
      {"a row with ';' skipped",
       "#separator:tab\n#html:true\n犬\tいぬ<br>개; 강아지\n猫\tねこ<br>고양이\n",
       Settings(SemicolonPolicy::Skip),
       {{u"猫", u"ねこ", u"고양이", 1}},
       {"line 3: the meaning \"개; 강아지\" holds ';', which a note file cannot carry; the row is "
        "left out"}},
      {"a headerless older export told to be HTML",
       "犬\tいぬ<br>개 &amp; 강아지\n",
       [] {
         ImportSettings settings = Settings(SemicolonPolicy::Refuse, true);
         settings.format = InputFormat::Anki;
         return settings;
       }(),
       {{u"犬", u"いぬ", u"개 & 강아지", 1}},
       {}},
      {"the kit's own file: the first line is the reading, whatever it holds",
       "#separator:tab\n#html:true\n#wordnote columns Front word, Back reading<br>meaning\n"
       "今日\tきょう (今日)<br>오늘\n",
       {},
       {{u"今日", u"きょう (今日)", u"오늘", 1}},
       {}},
      {"elsewhere a first line that is no reading stays in the meaning",
       "#separator:tab\n#html:true\n今日\tきょう (今日)<br>오늘\n",
       {},
       {{u"今日", u"", u"きょう (今日) 오늘", 1}},
       {}},
  });
}

TEST(AnkiDecks, RefuseWhatTheyCannotGiveNamingTheLine) {
  struct Refusal {
    std::string file;
    ImportSettings settings;
    std::size_t line;
    std::string what;
    InputProblem::Cause cause;
  };
  ImportSettings anki;
  anki.format = InputFormat::Anki;
  const Refusal cases[] = {
      {"#separator:tab\n#html:true\n犬\tいぬ<br>개; 강아지\n",
       {},
       3,
       "the meaning \"개; 강아지\" holds ';', which separates the fields of a note file",
       InputProblem::Cause::Semicolon},
      // An older export's HTML read as text keeps the ';' of its entities.
      {"犬\tいぬ<br>개 &amp; 강아지\n", anki, 1,
       "the meaning \"いぬ<br>개 &amp; 강아지\" holds ';'", InputProblem::Cause::Semicolon},
      {"#separator:tab\n#html:false\n犬\t\"いぬ\n개\n강아지\"\n",
       {},
       3,
       "the meaning \"개\n강아지\" holds a line break (LF)",
       InputProblem::Cause::Other},
  };
  for (const Refusal& c : cases) {
    auto imported = ImportText(c.file, c.settings);
    ASSERT_TRUE(std::holds_alternative<InputProblem>(imported)) << c.file;
    const InputProblem& problem = std::get<InputProblem>(imported);
    EXPECT_EQ(problem.line, c.line) << c.file;
    EXPECT_TRUE(problem.what.starts_with(c.what)) << c.file << " -> " << problem.what;
    EXPECT_EQ(problem.cause, c.cause) << c.file;
  }
}

TEST(AnkiDecks, ReadingsAreTakenWithTheMarksThatPartThem) {
  for (std::u16string_view reading : {u"きょう、こんにち", u"ひと(つ)", u"イチ・いち", u"あ／い",
                                      u"なまえ", u"コーヒー", u"（お）ちゃ", u"かみ, がみ"}) {
    EXPECT_TRUE(LooksLikeReading(reading)) << ToUtf8(reading);
  }
  for (std::u16string_view other : {u"", u"、", u"今日", u"오늘", u"abc", u"きょう 今日"}) {
    EXPECT_FALSE(LooksLikeReading(other)) << ToUtf8(other);
  }
}

TEST(HtmlToText, BlanksForLineBreaksAndEveryNamedEntity) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"a\nb\r\nc\td", u"a b c d"},
      {u"a&#10;b&#x9;c&#13;&#10;d", u"a b c d"},
      {u"&eacute;&hellip;&middot;&Eacute;&copy;&alpha;&thetasym;", u"é…·É©αϑ"},
      {u"&Amp;&EACUTE;&eacute&#x110000;&#99999999999;",
       u"&Amp;&EACUTE;&eacute&#x110000;&#99999999999;"},
      {u"<ruby>水<rt>みず</rt></ruby>を", u"水を"},
  };
  for (const auto& [html, text] : cases) {
    EXPECT_EQ(HtmlToText(html), text) << ToUtf8(html);
  }
}

// Floods that once took quadratic time come back as the text they are; the time they take is
// measured in bench/core/hostile_import_bench.
TEST(HtmlToText, FloodsOfUnclosedMarkupStayAsTheyAre) {
  auto flood = [](std::u16string_view unit, std::size_t times) {
    std::u16string text;
    for (std::size_t i = 0; i < times; ++i) {
      text += unit;
    }
    return text;
  };
  for (std::u16string_view unit : {u"&", u"<a", u"<!--", u"&#", u"&amp", u"[", u"a["}) {
    const std::u16string html = flood(unit, 100'000);
    EXPECT_EQ(HtmlToText(html), html) << ToUtf8(unit);
    EXPECT_FALSE(FuriganaOf(html).annotated) << ToUtf8(unit);
  }
  EXPECT_EQ(HtmlToText(flood(u"&amp;", 100'000)), flood(u"&", 100'000));
  EXPECT_EQ(HtmlToText(flood(u"<b>", 100'000) + u"x"), u"x");
}

TEST(HtmlToText, RubyGivesTheReadingInPlaceOfItsBase) {
  const std::tuple<std::u16string, std::u16string, std::u16string> cases[] = {
      {u"<ruby>漢<rt>かん</rt>字<rt>じ</rt></ruby>", u"漢字", u"かんじ"},
      {u"お<ruby>茶<rp>（</rp><rt>ちゃ</rt><rp>）</rp></ruby>", u"お茶", u"おちゃ"},
      {u"<ruby>日本<rt>にほん</ruby>語", u"日本語", u"にほん語"},  // </rt> left out
  };
  for (const auto& [html, base, reading] : cases) {
    RubyText ruby = HtmlToTextWithRuby(html);
    EXPECT_TRUE(ruby.annotated) << ToUtf8(html);
    EXPECT_EQ(ruby.base, base) << ToUtf8(html);
    EXPECT_EQ(ruby.reading, reading) << ToUtf8(html);
  }
}

TEST(Furigana, BaseRunsBackToABlankWhichGoes) {
  const std::tuple<std::u16string, std::u16string, std::u16string, bool> cases[] = {
      {u" 今日[きょう]は", u"今日は", u"きょうは", true},
      {u"食[た]べる", u"食べる", u"たべる", true},
      {u"私の 名前[なまえ]", u"私の名前", u"私のなまえ", true},
      {u"日本[にっ] 本[ぽん]", u"日本本", u"にっぽん", true},
      {u"a[]", u"a[]", u"a[]", false},
      {u"[x]", u"[x]", u"[x]", false},
      {u"a[b[c]", u"a[b", u"a[c", true},
  };
  for (const auto& [text, base, reading, annotated] : cases) {
    RubyText furigana = FuriganaOf(text);
    EXPECT_EQ(furigana.annotated, annotated) << ToUtf8(text);
    EXPECT_EQ(furigana.base, base) << ToUtf8(text);
    EXPECT_EQ(furigana.reading, reading) << ToUtf8(text);
  }
}

// ---- KVTML

std::string Kvtml(const std::string& identifiers, const std::string& entries,
                  const std::string& lessons = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n<identifiers>\n" +
         identifiers + "</identifiers>\n<entries>\n" + entries + "</entries>\n" + lessons +
         "</kvtml>\n";
}

std::string Identifier(int id, const std::string& name, const std::string& locale) {
  return "<identifier id=\"" + std::to_string(id) + "\"><name>" + name + "</name><locale>" +
         locale + "</locale></identifier>\n";
}

// One entry: translation texts in id order, the first's pronunciation, and more in the first.
std::string Entry(int id, const std::vector<std::string>& texts, const std::string& pronounced = "",
                  int pronouncedIn = 0, const std::string& more = "") {
  std::string entry = "<entry id=\"" + std::to_string(id) + "\">";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    entry += "<translation id=\"" + std::to_string(i) + "\"><text>" + texts[i] + "</text>";
    if (static_cast<int>(i) == pronouncedIn && !pronounced.empty()) {
      entry += "<pronunciation>" + pronounced + "</pronunciation>";
    }
    entry += i == 0 ? more : "";
    entry += "</translation>";
  }
  return entry + "</entry>\n";
}

TEST(KvtmlDecks, LocalesDecideTheSidesAndFurtherLanguagesMayGiveTheReading) {
  const std::string ja = Identifier(0, "Japanese", "ja");
  const std::string ko = Identifier(1, "Korean", "ko");
  ExpectBooks({
      {"Korean first: the sides come the right way round, the pronunciation kept",
       Kvtml(Identifier(0, "한국어", "ko") + Identifier(1, "日本語", "ja_JP"),
             Entry(0, {"고양이", "猫"}, "ねこ", 1) + Entry(1, {"개", "犬"})),
       {},
       {{u"犬", u"", u"개", 1}, {u"猫", u"ねこ", u"고양이", 1}},
       {}},
      {"a third language that is Japanese gives the reading where none is pronounced",
       Kvtml(ja + ko + Identifier(2, "読み", "ja"),
             Entry(0, {"猫", "고양이", "ねこ"}) + Entry(1, {"犬", "개", "けん"}, "いぬ")),
       {},
       {{u"犬", u"いぬ", u"개", 1}, {u"猫", u"ねこ", u"고양이", 1}},
       {"line 10: only each entry's word, reading and meaning are read; left out: further "
        "languages"}},
      {"the kit's KWordQuiz file, opened in KWordQuiz and saved as KVTML",
       Kvtml(Identifier(0, "Column 1", "") + Identifier(1, "Column 2", "") +
                 Identifier(2, "Column 3", ""),
             Entry(0, {"Title:", "notebook", ""}) + Entry(1, {"日本語", "한국어", "読み"}) +
                 Entry(2, {"今日", "오늘", "きょう、こんにち"}) +
                 Entry(3, {"ありがとう", "고마워", ""})),
       {},
       {{u"ありがとう", u"", u"고마워", 1}, {u"今日", u"きょう、こんにち", u"오늘", 1}},
       {}},
      {"grades of 0 and one lesson leave nothing out",
       Kvtml(ja + ko,
             Entry(0, {"猫", "고양이"}, "ねこ", 0,
                   "<grade fromid=\"1\"><currentgrade>0</currentgrade><count>0</count></grade>"),
             "<lessons><container><name>동물</name><entry id=\"0\"/></container></lessons>\n"),
       {},
       {{u"猫", u"ねこ", u"고양이", 1}},
       {}},
      {"grades and a second lesson are told",
       Kvtml(ja + ko,
             Entry(0, {"猫", "고양이"}, "ねこ", 0,
                   "<grade fromid=\"1\"><currentgrade>3</currentgrade></grade>"),
             "<lessons><container><name>a</name></container><container><name>b</name>"
             "</container></lessons>\n"),
       {},
       {{u"猫", u"ねこ", u"고양이", 1}},
       {"line 8: only each entry's word, reading and meaning are read; left out: lessons, "
        "grades"}},
  });
}

TEST(KvtmlDecks, NodesBeyondTheLimitAreRefusedWithTheirLine) {
  const std::string big(kKvtmlNodeBytes + 1, 'x');
  const std::string ja = Identifier(0, "Japanese", "ja");
  const std::pair<std::string, std::string> cases[] = {
      {Kvtml(ja, "\n" + Entry(0, {big, "m"})), "holds a text, attribute, comment or name larger"},
      {Kvtml(ja, "\n<!--" + big + "-->"), "holds a text, attribute, comment or name larger"},
      {Kvtml(ja, "\n<entry id=\"" + big + "\"/>\n"),
       "holds a text, attribute, comment or name larger"},
      {Kvtml(ja, "\n<" + std::string(60'000, 'x') + "/>\n"),
       "holds a text, attribute, comment or name larger"},
  };
  for (const auto& [document, what] : cases) {
    auto imported = ImportKvtml(document, {});
    ASSERT_TRUE(std::holds_alternative<InputProblem>(imported)) << what;
    const InputProblem& problem = std::get<InputProblem>(imported);
    EXPECT_EQ(problem.line, 8u) << what;
    EXPECT_TRUE(problem.what.starts_with(what)) << problem.what;
  }
}

TEST(KvtmlDecks, EntitiesAreNotExpanded) {
  const std::string bomb =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [<!ENTITY a \"aaaaaaaaaa\">"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n"
      "<kvtml version=\"2.0\"><entries><entry id=\"0\"><translation id=\"0\"><text>&c;</text>"
      "</translation></entry></entries></kvtml>\n";
  auto imported = ImportKvtml(bomb, {});
  ASSERT_TRUE(std::holds_alternative<InputProblem>(imported));
  EXPECT_EQ(std::get<InputProblem>(imported).line, 3u);
}

}  // namespace
}  // namespace formats
}  // namespace wordkit
