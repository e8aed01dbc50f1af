// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/import_anki.h"

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/translation.h"
#include "core/utf.h"
#include "formats/html_text.h"
#include "formats/own_marks.h"
#include "formats/record_count.h"
#include "formats/text_table.h"

namespace wordkit::formats {
namespace {

// Reads notes from Anki's text export and hands them to a receiver as rows of word, reading,
// meaning and count. ReadAnkiRows lets ReadHeaders take the '#' lines off the front, settles the
// separator, and passes each row TableReader splits off to AnkiRowReader. That reader drops the
// columns the headers mark as no content, takes the count from the tags and finds the reading in a
// field of its own, in the back's first line or in the word's ruby or furigana. The first problem
// ends the import, though earlier rows have already gone to the receiver; Finish reports skipped
// cloze notes and must follow the last row.
char16_t Lower(char16_t u) {
  return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u - u'A' + u'a') : u;
}

// Lowers A to Z only, which is enough for the ASCII keys and names compared here.
std::u16string Lowered(std::u16string_view text) {
  std::u16string lowered(text);
  for (char16_t& u : lowered) {
    u = Lower(u);
  }
  return lowered;
}

// Drops blanks and carriage returns, so that a header line ending in CR LF compares equal to one
// ending in LF. Tabs stay. The result is a view into the same text.
std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\r')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The separator a header names, as a word in any case ("Tab") or as the character itself (";"), or
// nothing.
std::optional<char16_t> SeparatorCalled(std::u16string_view value) {
  const std::u16string name = Lowered(Trimmed(value));
  struct Named {
    std::u16string_view name;
    char16_t separator;
  };
  constexpr std::array<Named, 6> kNames = {{{u"tab", u'\t'},
                                            {u"comma", u','},
                                            {u"semicolon", u';'},
                                            {u"space", u' '},
                                            {u"pipe", u'|'},
                                            {u"colon", u':'}}};
  for (const Named& n : kNames) {
    if (name == n.name) {
      return n.separator;
    }
  }
  // Tests the value untrimmed, so that a single blank can stand for itself.
  if (value.size() == 1) {
    return value[0];
  }
  return std::nullopt;
}

// What the header lines say. Where a setting comes twice the later line wins, while the columns to
// leave out add up.
struct AnkiHeaders {
  std::optional<char16_t> separator;
  bool html = false;
  bool own = false;                  // written by the kit's own export
  std::vector<std::size_t> leftOut;  // 0-based columns of tags, GUID, note type, deck
  // This column is in leftOut too: its text is no content, but the count is read from it.
  std::optional<std::size_t> tags;
  std::size_t lines = 0;  // how many header lines there are
};

// Moves text past the leading '#' lines, so the caller goes on at the first line that is none.
// Keys not known here are passed over; a separator or column that can't be read is a problem.
std::optional<InputProblem> ReadHeaders(std::u16string_view& text, AnkiHeaders& headers) {
  while (text.starts_with(u'#')) {
    std::size_t end = text.find(u'\n');
    std::u16string_view line = text.substr(0, end);
    const std::size_t colon = line.find(u':');
    ++headers.lines;
    // A last line without a line feed uses up the whole text.
    text.remove_prefix(end == std::u16string_view::npos ? text.size() : end + 1);
    if (colon == std::u16string_view::npos) {
      // The mark is compared as a whole line, '#' included.
      headers.own = headers.own || Trimmed(line) == kAnkiOwnColumns;
      continue;  // a comment
    }
    // The line starts with '#', so the colon is at 1 or later and the subtraction can't wrap. In
    // "#html:true" it is at 5, which gives the 4 letters of "html".
    const std::u16string key = Lowered(Trimmed(line.substr(1, colon - 1)));
    const std::u16string_view value = line.substr(colon + 1);
    auto bad = [&](const char* what) {
      // TRANSLATORS: %1 is the header line as it stands, %2 what is wrong with it.
      return InputProblem{headers.lines, Filled(Tr("the file header %1 %2"), {Quoted(line), what})};
    };
    if (key == u"separator") {
      headers.separator = SeparatorCalled(value);
      if (!headers.separator) {
        return bad(Tr("names no separator"));
      }
    } else if (key == u"html") {
      headers.html = Lowered(Trimmed(value)) == u"true";
    } else if (key == u"tags column" || key == u"guid column" || key == u"notetype column" ||
               key == u"deck column") {
      // Columns count from 1 in the file and from 0 here: "#tags column:3" gives index 2. A 0 is
      // refused before the subtraction.
      auto column = ParseCount(Trimmed(value));
      if (!std::holds_alternative<std::int32_t>(column) || std::get<std::int32_t>(column) < 1) {
        return bad(Tr("names no column"));
      }
      const auto index = static_cast<std::size_t>(std::get<std::int32_t>(column) - 1);
      headers.leftOut.push_back(index);
      if (key == u"tags column") {
        headers.tags = index;
      }
    }
  }
  return std::nullopt;
}

bool Contains(const std::vector<std::size_t>& columns, std::size_t column) {
  for (std::size_t c : columns) {
    if (c == column) {
      return true;
    }
  }
  return false;
}

// The count in a tag count:N among the blank-separated tags, 1 without one.
std::variant<std::int32_t, InputProblem> CountOfTags(std::u16string_view tags, std::size_t line) {
  constexpr std::u16string_view kPrefix = u"count:";
  // In "jlpt count:3" the first tag ends at 4 and the second runs from 5 to the end, which gives
  // 3. The first count tag decides, and one with an unreadable number is a problem rather than a
  // 1.
  for (std::size_t start = 0; start < tags.size();) {
    std::size_t end = tags.find(u' ', start);
    end = end == std::u16string_view::npos ? tags.size() : end;
    std::u16string_view tag = tags.substr(start, end - start);
    if (tag.starts_with(kPrefix)) {
      auto count = ParseCount(tag.substr(kPrefix.size()));
      if (const auto* why = std::get_if<CountProblem>(&count)) {
        return InputProblem{line, CountProblemText(*why, tag.substr(kPrefix.size()), false)};
      }
      return std::get<std::int32_t>(count);
    }
    start = end + 1;
  }
  return std::int32_t{1};
}

// Hiragana and katakana with the long vowel mark, the small katakana extensions, half-width
// katakana and the wave dash.
bool IsReadingKana(char16_t u) {
  return (u >= 0x3041 && u <= 0x30FF) || (u >= 0x31F0 && u <= 0x31FF) ||
         (u >= 0xFF66 && u <= 0xFF9F) || u == 0x301C;
}

// Whether the field holds a cloze deletion, "{{c" digits "::".
bool HoldsCloze(std::u16string_view field) {
  for (std::size_t at = field.find(u"{{c"); at != std::u16string_view::npos;
       at = field.find(u"{{c", at + 3)) {
    std::size_t i = at + 3;
    while (i < field.size() && field[i] >= u'0' && field[i] <= u'9') {
      ++i;
    }
    // Asks for at least one digit: "{{c1::" counts, "{{c::" doesn't.
    if (i > at + 3 && field.substr(i, 2) == u"::") {
      return true;
    }
  }
  return false;
}

// The text without its "[sound:…]" references; true when there were some.
bool DropSounds(std::u16string& text) {
  constexpr std::u16string_view kSound = u"[sound:";
  // For "犬[sound:a.mp3]" the reference starts at 1 and its bracket closes at 13, so "犬" is kept
  // and copying goes on from 14. A reference that never closes stays in the text.
  std::size_t at = text.find(kSound);
  if (at == std::u16string::npos) {
    return false;
  }
  std::u16string kept;
  std::size_t from = 0;
  bool dropped = false;
  for (; at != std::u16string::npos; at = text.find(kSound, from)) {
    const std::size_t end = text.find(u']', at);
    if (end == std::u16string::npos) {
      break;
    }
    kept.append(text, from, at - from);
    from = end + 1;
    dropped = true;
  }
  kept.append(text, from);
  text = std::move(kept);
  return dropped;
}

std::u16string Trim(std::u16string text) {
  return std::u16string(Trimmed(text));
}

// Turns rows into imported words and remembers across them what has been reported. It keeps
// references to the headers and the receiver, so both must outlive it.
class AnkiRowReader {
 public:
  AnkiRowReader(const AnkiHeaders& headers, bool html, RowReceiver& receiver)
      : headers_(headers), html_(html), receiver_(receiver) {}

  // Handles one row; a problem, its own or one the receiver's Row returns, makes the caller stop.
  std::optional<InputProblem> Note(const TableRow& row) {
    content_.clear();
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      if (!Contains(headers_.leftOut, i)) {
        content_.push_back(row.fields[i]);
      }
    }
    ImportedRow imported{row.line, {}, {}, {}, 1};
    // A row too short to reach the tags column keeps the count 1.
    if (headers_.tags && *headers_.tags < row.fields.size()) {
      auto count = CountOfTags(row.fields[*headers_.tags], row.line);
      if (auto* problem = std::get_if<InputProblem>(&count)) {
        return std::move(*problem);
      }
      imported.count = std::get<std::int32_t>(count);
    }
    // Counts content columns only: a note with a word, tags and a GUID has 1 field here.
    if (content_.size() < 2) {
      return InputProblem{
          row.line, Filled(TrPlural("the note has %1 field; expected at least word and meaning",
                                    "the note has %1 fields; expected at least word and meaning",
                                    content_.size()),
                           {std::to_string(content_.size())})};
    }
    if (content_.size() > 3 && !extraNoted_) {
      receiver_.Note(
          {row.line, Tr("the note's fields after the third are left out (here and on every later "
                        "note)")});
      extraNoted_ = true;
    }
    // A cloze in any content field skips the whole note without a problem. Only the number of such
    // notes and the line of the first are kept, for Finish.
    for (std::u16string_view field : content_) {
      if (HoldsCloze(field)) {
        if (clozes_++ == 0) {
          clozeLine_ = row.line;
        }
        return std::nullopt;
      }
    }
    RubyText word = WordOf(content_[0], row.line);
    imported.word = word.base;
    // With three fields the middle one is the reading, whatever it holds; with two, the back may
    // hold both reading and meaning.
    if (content_.size() >= 3) {
      plain_[1] = TextOf(content_[1], row.line);
      plain_[2] = TextOf(content_[2], row.line);
    } else {
      SplitBack(content_[1], row.line);
    }
    // A reading given in the note goes before one taken from the word's ruby or furigana.
    if (plain_[1].empty() && word.annotated) {
      plain_[1] = std::move(word.reading);
    }
    imported.reading = plain_[1];
    imported.meaning = plain_[2];
    return receiver_.Row(imported);
  }

  // Reports once, after the last row, because the total isn't known earlier.
  void Finish() {
    if (clozes_ > 0) {
      receiver_.Note(
          {clozeLine_,
           Filled(TrPlural("a cloze note ({{c1::…}}) holds no word and meaning to read; %1 such "
                           "note is left out",
                           "a cloze note ({{c1::…}}) holds no word and meaning to read; %1 such "
                           "notes are left out",
                           clozes_),
                  {std::to_string(clozes_)})});
    }
  }

 private:
  // The word as shown, and its reading where ruby or furigana give one.
  RubyText WordOf(std::u16string_view field, std::size_t line) {
    RubyText ruby;
    if (html_) {
      ruby = HtmlToTextWithRuby(field);
    } else {
      // Both are filled because the furigana step below reads them separately.
      ruby.base = ruby.reading = std::u16string(field);
    }
    // A single | so that both calls run; || would leave the reading's references in place whenever
    // the base had some.
    Sounds(DropSounds(ruby.base) | DropSounds(ruby.reading), line);
    // Brackets are looked for after the ruby is resolved, so a word may use both. " 今日[きょう]は"
    // gives the base "今日は" and the reading "きょうは".
    RubyText furigana = FuriganaOf(ruby.base);
    if (furigana.annotated) {
      return {Trim(std::move(furigana.base)), Trim(FuriganaOf(ruby.reading).reading), true};
    }
    if (ruby.annotated) {
      return {Trim(std::move(ruby.base)), Trim(std::move(ruby.reading)), true};
    }
    return {std::move(ruby.base), {}, false};
  }

  std::u16string TextOf(std::u16string_view field, std::size_t line) {
    std::u16string text = html_ ? HtmlToText(field) : std::u16string(field);
    Sounds(DropSounds(text), line);
    return text;
  }

  // A back of two lines, the reading and the meaning.
  void SplitBack(std::u16string_view back, std::size_t line) {
    // The break is sought in the raw field, since HtmlToText would turn <br> into a blank and the
    // two lines could no longer be told apart.
    std::size_t breakStart = std::u16string_view::npos, breakEnd = breakStart;
    if (html_) {
      std::tie(breakStart, breakEnd) = FindLineBreakTag(back);
    } else if ((breakStart = back.find(u'\n')) != std::u16string_view::npos) {
      breakEnd = breakStart + 1;
      // Keeps a CR before the line feed out of the first line: in "ねこ\r\n고양이" the feed is at 3, so
      // the first line ends at 2 and the second starts at 4.
      breakStart -= breakStart > 0 && back[breakStart - 1] == u'\r' ? 1u : 0u;
    }
    plain_[1].clear();
    if (breakStart != std::u16string_view::npos) {
      std::u16string first = Trim(TextOf(back.substr(0, breakStart), line));
      // In the kit's own files the first line is taken as it is. In others it must look like kana:
      // "ねこ<br>고양이" is split, while "고양이<br>동물" stays whole as the meaning.
      if (headers_.own || LooksLikeReading(first)) {
        plain_[1] = std::move(first);
        plain_[2] = TextOf(back.substr(breakEnd), line);
        return;
      }
    }
    plain_[2] = TextOf(back, line);
  }

  // Notes only the first loss in a file, so that a deck full of audio gives a single message.
  void Sounds(bool dropped, std::size_t line) {
    if (dropped && !soundNoted_) {
      receiver_.Note({line, Tr("[sound:…] is left out of the text (here and on every later "
                               "note); a note file holds no sound")});
      soundNoted_ = true;
    }
  }

  const AnkiHeaders& headers_;
  bool html_;
  RowReceiver& receiver_;
  // Views into the current row's fields, refilled for each note.
  std::vector<std::u16string_view> content_;
  std::array<std::u16string, 3> plain_;
  bool extraNoted_ = false;
  bool soundNoted_ = false;
  std::size_t clozes_ = 0;
  std::size_t clozeLine_ = 0;
};

}  // namespace

bool LooksLikeReading(std::u16string_view text) {
  // Marks that may stand among the kana but don't make a reading by themselves: "きょう・こんにち" passes,
  // while "・", an empty text and "食べる" don't.
  constexpr std::u16string_view kMarks = u" \u3000、。，,・/／()（）~～";
  bool kana = false;
  for (char16_t u : text) {
    if (IsReadingKana(u)) {
      kana = true;
    } else if (kMarks.find(u) == std::u16string_view::npos) {
      return false;
    }
  }
  return kana;
}

std::optional<InputProblem> ReadAnkiRows(std::u16string_view text, const AnkiReading& how,
                                         RowReceiver& receiver) {
  AnkiHeaders headers;
  if (auto problem = ReadHeaders(text, headers)) {
    return problem;
  }
  // The caller's choice goes before the header's, and the header's before a guess from the text
  // left after the headers.
  const char16_t split = how.separator.value_or(headers.separator.value_or(DetectSeparator(text)));
  TableReader reader(text, split);
  TableRow row;
  // Either side can turn HTML on; a header that says false doesn't overrule the caller.
  AnkiRowReader notes(headers, headers.html || how.html, receiver);
  while (reader.Next(row)) {
    row.line += headers.lines;
    // Looks at the raw character and not at the parsed field: a quoted field that begins with '#'
    // starts with a quote here and is still a note.
    if (text[reader.RowStart()] == u'#') {
      continue;  // a comment
    }
    if (auto problem = notes.Note(row)) {
      return problem;
    }
  }
  // The loop also ends when the reader fails, so this tells a failure from the end of the text.
  if (reader.Problem()) {
    return reader.Problem();
  }
  notes.Finish();
  return std::nullopt;
}

}  // namespace wordkit::formats
