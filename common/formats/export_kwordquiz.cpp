// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/export_kwordquiz.h"

#include "formats/utf8_writing.h"

namespace wordkit::formats {
namespace {

char* PutField(char* out, std::u16string_view text, std::size_t& changed) {
  char* start = out;
  out = PutUtf8(out, text);
  bool flattened = false;
  for (char* c = start; c != out; ++c) {
    if (*c == '\t' || *c == '\r' || *c == '\n') {
      *c = ' ';
      flattened = true;
    }
  }
  changed += flattened ? 1 : 0;
  return out;
}

}  // namespace

std::size_t ExportKWordQuiz(const WordList& words, ByteSink& sink) {
  std::size_t changed = 0;
  words.ForEach([&](const WordEntryView& e) {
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
