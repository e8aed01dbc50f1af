// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "formats/byte_sink.h"
#include "formats/word_list.h"

namespace wordkit::formats {

// The words as KWordQuiz's CSV reader takes them: UTF-8, one line per word, word TAB meaning
// TAB reading, no quotes and no title lines (that reader would take them for words). A tab or
// line break inside a field would split it, so it is written as a blank; returns how many
// fields were changed so.
std::size_t ExportKWordQuiz(const WordList& words, ByteSink& sink);

}  // namespace wordkit::formats
