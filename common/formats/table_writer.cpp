// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/table_writer.h"

#include <charconv>

#include "formats/unit_search.h"
#include "formats/utf8_writing.h"

namespace wordkit::formats {
namespace {

constexpr std::size_t kCountDigits = 11;  // -2147483648

// Tab, LF, CR, '"' and ',': the characters that make a field need quotes. A comma is quoted
// also between tabs, so that no first line looks comma-separated to an import that judges the
// separator.
bool NeedsQuotes(char16_t u) {
  constexpr std::uint64_t kMask =
      1ull << 0x09 | 1ull << 0x0A | 1ull << 0x0D | 1ull << 0x22 | 1ull << 0x2C;
  return (u < 64) & static_cast<bool>(kMask >> (u & 63) & 1);
}

char* PutQuoted(char* out, std::u16string_view text) {
  *out++ = '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = CodePointAt(text, i);
    if (c == u'"') {
      *out++ = '"';
    }
    out = PutCodePoint(out, c);
  }
  *out++ = '"';
  return out;
}

// Most fields are short runs of kana, kanji, Hangul and blanks, written in one pass: each unit
// of the Basic Multilingual Plane without branching on its length, which would be guessed
// wrong at every change between blank and syllable. A character that calls for quotes starts
// the field again, quoted.
char* PutField(char* out, std::u16string_view text) {
  if (text.starts_with(u'\uFEFF')) [[unlikely]] {
    return PutQuoted(out, text);  // at the start of a text it would read as a byte-order mark
  }
  char* start = out;
  std::size_t i = 0;
  // Eight units at a time while they need no look of their own.
  for (; i + 8 <= text.size() && EightPlainUnits(text.data() + i); i += 8) {
    for (std::size_t k = i; k < i + 8; ++k) {
      char32_t u = text[k];
      out = PutPlaneUnit(out, u);
    }
  }
  for (; i < text.size(); ++i) {
    char32_t u = text[i];
    if (NeedsQuotes(static_cast<char16_t>(u))) [[unlikely]] {
      return PutQuoted(start, text);
    }
    if (IsSurrogate(u)) [[unlikely]] {
      out = PutCodePoint(out, CodePointAt(text, i));
      continue;
    }
    out = PutPlaneUnit(out, u);
  }
  return out;
}

// A line starting so would be taken for the file header of Anki's or KWordQuiz's text, or
// for the start of an XML document.
bool LooksLikeHeader(std::u16string_view word) {
  return word.starts_with(u'#') || word.starts_with(u"Title:") || word.starts_with(u"<?xml") ||
         word.starts_with(u"<kvtml") || word.starts_with(u"<!DOCTYPE");
}

bool LooksLikeFormula(std::u16string_view text) {
  return !text.empty() &&
         (text[0] == u'=' || text[0] == u'+' || text[0] == u'-' || text[0] == u'@');
}

}  // namespace

char* TableWriter::PutText(char* out, std::u16string_view text) {
  if (safeFormulas_ && LooksLikeFormula(text)) [[unlikely]] {
    guarded_.assign(u"'");
    guarded_ += text;
    return PutField(out, guarded_);
  }
  return PutField(out, text);
}

void TableWriter::Row(std::u16string_view word, std::u16string_view reading,
                      std::u16string_view meaning, std::int32_t count) {
  char* out = sink_.Room(MostUtf8BytesOf(word) + MostUtf8BytesOf(reading) +
                         MostUtf8BytesOf(meaning) + 3 * 3 + 3 + kCountDigits + 1);
  out = LooksLikeHeader(word) ? PutQuoted(out, word) : PutText(out, word);
  *out++ = separator_;
  out = PutText(out, reading);
  *out++ = separator_;
  out = PutText(out, meaning);
  *out++ = separator_;
  out = std::to_chars(out, out + kCountDigits, count).ptr;
  *out++ = '\n';
  sink_.Commit(out);
}

void TableWriter::Field(std::u16string_view text) {
  sink_.Commit(PutText(sink_.Room(MostUtf8BytesOf(text) + 3), text));
}

}  // namespace wordkit::formats
