// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/export_anki.h"

#include <charconv>
#include <string>

#include "core/utf.h"
#include "formats/own_marks.h"
#include "formats/utf8_writing.h"

namespace wordkit::formats {
namespace {

// Writes a word list as tab-separated text that Anki imports: header lines starting with '#', then
// a row per word with the word, the reading and meaning joined by a line break tag, and optionally
// a count tag. For each row ExportAnki reserves an upper bound of bytes from the sink, writes
// through a bare pointer with no further checks, and commits the end. Whatever is added to a row
// must therefore be added to that bound too.
constexpr std::string_view kLineBreak = "<br>";

// '&' takes five bytes as "&amp;"; every other unit takes at most three.
std::size_t MostBytesOf(std::u16string_view text) {
  // The 2 is for the enclosing quotes.
  return text.size() * 5 + 2;
}

// Where Anki's reader would end the field (tab, line break) or read quotes of its own; a
// '#' starting a row makes the row a comment.
bool NeedsQuotes(std::u16string_view text, bool startsRow) {
  if (text.starts_with(u'"') || (startsRow && text.starts_with(u'#'))) {
    return true;
  }
  return text.find_first_of(u"\t\r\n") != std::u16string_view::npos;
}

// Copies runs of plain text whole and breaks them only at a unit that needs replacing. For a<b,
// "a" is written, then "&lt;", and the last flush writes "b". A quote is doubled only inside a
// quoted field.
char* PutEscaped(char* out, std::u16string_view text, bool quoted) {
  std::size_t plain = 0;  // the start of the run not yet written
  auto flush = [&](std::size_t end) {
    out = PutUtf8(out, text.substr(plain, end - plain));
    // Steps over the unit at `end`, which the replacement stands for.
    plain = end + 1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string_view replacement;
    switch (text[i]) {
      case u'&':
        replacement = "&amp;";
        break;
      case u'<':
        replacement = "&lt;";
        break;
      case u'>':
        replacement = "&gt;";
        break;
      case u'"':
        replacement = quoted ? "\"\"" : "\"";
        break;
      default:
        // Continues the for loop, leaving the unit in the current run.
        continue;
    }
    flush(i);
    out = std::copy(replacement.begin(), replacement.end(), out);
  }
  flush(text.size());
  return out;
}

void PutHeader(ByteSink& sink, std::string_view key, std::string_view value) {
  sink.Put('#');
  sink.Put(key);
  sink.Put(':');
  sink.Put(value);
  sink.Put('\n');
}

// A header value holds no line break or tab.
std::string HeaderText(std::u16string_view text) {
  std::u16string flat(text);
  for (char16_t& u : flat) {
    u = (u == u'\t' || u == u'\r' || u == u'\n') ? u' ' : u;
  }
  return ToUtf8(flat);
}

}  // namespace

void ExportAnki(const WordList& words, ByteSink& sink, const AnkiExport& settings) {
  PutHeader(sink, "separator", "tab");
  PutHeader(sink, "html", "true");
  PutHeader(sink, "notetype", HeaderText(settings.notetype));
  PutHeader(sink, "deck", HeaderText(settings.deck));
  // Front and Back are the field names of Anki's Basic note type; another type may name its fields
  // otherwise.
  if (settings.notetype == u"Basic") {
    PutHeader(sink, "columns", settings.countTags ? "Front\tBack\tTags" : "Front\tBack");
  }
  if (settings.countTags) {
    PutHeader(sink, "tags column", "3");
  }
  sink.Put(ToUtf8(kAnkiOwnColumns));
  sink.Put('\n');
  words.ForEach([&](const WordEntryView& e) {
    // The 24 covers the tab and the newline (2), "\tcount:" (7) and the number (up to 11), 20 in
    // all.
    char* out = sink.Room(MostBytesOf(e.word) + MostBytesOf(e.yomigana) + MostBytesOf(e.meaning) +
                          kLineBreak.size() + 24);
    bool quoted = NeedsQuotes(e.word, true);
    out = quoted ? std::copy_n("\"", 1, out) : out;
    out = PutEscaped(out, e.word, quoted);
    out = quoted ? std::copy_n("\"", 1, out) : out;
    *out++ = '\t';

    // Reading and meaning share one field, so an opening quote matters only in the part that comes
    // first, while a tab or line break matters in either.
    quoted = NeedsQuotes(e.yomigana.empty() ? e.meaning : e.yomigana, false) ||
             e.meaning.find_first_of(u"\t\r\n") != std::u16string_view::npos;
    out = quoted ? std::copy_n("\"", 1, out) : out;
    if (!e.yomigana.empty()) {
      out = PutEscaped(out, e.yomigana, quoted);
      out = std::copy(kLineBreak.begin(), kLineBreak.end(), out);
    }
    out = PutEscaped(out, e.meaning, quoted);
    out = quoted ? std::copy_n("\"", 1, out) : out;
    if (settings.countTags) {
      out = std::copy_n("\tcount:", 7, out);
      out = std::to_chars(out, out + 11, e.repeatCount).ptr;
    }
    *out++ = '\n';
    sink.Commit(out);
  });
}

}  // namespace wordkit::formats
