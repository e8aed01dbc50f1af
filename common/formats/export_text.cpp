// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/export_text.h"

#include <string>

#include "formats/table_writer.h"

namespace wordkit::formats {

// Writes an optional header line, then hands each word to a TableWriter, which gets the separator
// and the formula setting once, at construction.
void ExportText(const WordList& words, ByteSink& sink, char separator, bool withHeader,
                bool safeFormulas) {
  TableWriter writer(sink, separator, safeFormulas);
  if (withHeader) {
    std::string header(kExportHeader);
    // The constant is tab-separated; a comma gives "word,reading,meaning,count".
    for (char& c : header) {
      c = c == '\t' ? separator : c;
    }
    writer.Raw(header);
  }
  words.ForEach(
      [&](const WordEntryView& e) { writer.Row(e.word, e.yomigana, e.meaning, e.repeatCount); });
}

}  // namespace wordkit::formats
