// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/export_kwordquiz.h"

#include <algorithm>

#include "formats/own_marks.h"
#include "formats/utf8_writing.h"

namespace wordkit::formats {
namespace {

// Writes a word list as tab-separated UTF-8 lines: a title line, a line of column names, then the
// words. Each line or piece reserves its worst-case size with Room, is filled through a moving
// pointer and is committed at the pointer's end. PutField blanks out separators and counts the
// fields it altered.
char* PutField(char* out, std::u16string_view text, std::size_t& changed) {
  char* start = out;
  out = PutUtf8(out, text);
  bool flattened = false;
  for (char* c = start; c != out; ++c) {
    // Testing single bytes after the conversion is enough: in UTF-8 every byte of a multi-byte
    // character is 0x80 or above.
    if (*c == '\t' || *c == '\r' || *c == '\n') {
      *c = ' ';
      flattened = true;
    }
  }
  changed += flattened ? 1 : 0;
  return out;
}

}  // namespace

std::size_t ExportKWordQuiz(const WordList& words, ByteSink& sink, std::u16string_view title) {
  std::size_t changed = 0;
  std::size_t titleChanged = 0;  // the title is no word
  // 7 bytes for "Title:" and its tab, 1 for the line feed.
  char* head = sink.Room(MostUtf8BytesOf(title) + 8);
  head = std::copy_n("Title:\t", 7, head);
  head = PutField(head, title, titleChanged);
  *head++ = '\n';
  sink.Commit(head);
  for (std::size_t i = 0; i < kKWordQuizColumns.size(); ++i) {
    head = sink.Room(MostUtf8BytesOf(kKWordQuizColumns[i]) + 1);
    head = PutUtf8(head, kKWordQuizColumns[i]);
    *head++ = i + 1 < kKWordQuizColumns.size() ? '\t' : '\n';
    sink.Commit(head);
  }
  words.ForEach([&](const WordEntryView& e) {
    // The 3 are two tabs and the line feed.
    char* out = sink.Room(MostUtf8BytesOf(e.word) + MostUtf8BytesOf(e.meaning) +
                          MostUtf8BytesOf(e.yomigana) + 3);
    out = PutField(out, e.word, changed);
    *out++ = '\t';
    out = PutField(out, e.meaning, changed);
    *out++ = '\t';
    out = PutField(out, e.yomigana, changed);
    *out++ = '\n';
    sink.Commit(out);
  });
  return changed;
}

}  // namespace wordkit::formats
