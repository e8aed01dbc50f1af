// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "formats/byte_sink.h"
#include "formats/word_list.h"

namespace wordkit::formats {

inline constexpr std::string_view kExportHeader = "word\treading\tmeaning\tcount\n";

// The words as UTF-8 text without byte-order mark, one line per word in book order:
// word SEP reading SEP meaning SEP count LF, each text field quoted when it must be. The
// separator is a tab or a comma. `safeFormulas` guards text that a spreadsheet would take for
// a formula (TableWriter).
void ExportText(const WordList& words, ByteSink& sink, char separator, bool withHeader,
                bool safeFormulas = false);

}  // namespace wordkit::formats
