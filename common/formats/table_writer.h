// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/byte_sink.h"

namespace wordkit::formats {

// Writes UTF-8 rows for spreadsheets from UTF-16 texts, in one pass per field: a field
// holding a tab, CR, LF, '"' or ',', or starting with U+FEFF, is wrapped in quotes with each
// inner '"' doubled; an unpaired surrogate becomes U+FFFD. With `safeFormulas` a text field
// that starts with '=', '+', '-' or '@', which a spreadsheet would take for a formula, gets
// a leading "'".
class TableWriter {
 public:
  explicit TableWriter(ByteSink& sink, char separator = '\t', bool safeFormulas = false)
      : sink_(sink), separator_(separator), safeFormulas_(safeFormulas) {}

  // word SEP reading SEP meaning SEP count LF; a word starting with '#', "Title:", "<?xml",
  // "<kvtml" or "<!DOCTYPE" is quoted too, so that the line is not taken for a file header.
  void Row(std::u16string_view word, std::u16string_view reading, std::u16string_view meaning,
           std::int32_t count);
  void Field(std::u16string_view text);
  void Raw(std::string_view ascii) { sink_.Put(ascii); }

 private:
  char* PutText(char* out, std::u16string_view text);

  ByteSink& sink_;
  char separator_;
  bool safeFormulas_;
  std::u16string guarded_;
};

}  // namespace wordkit::formats
