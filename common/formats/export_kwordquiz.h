// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

#include "formats/byte_sink.h"
#include "formats/word_list.h"

namespace wordkit::formats {

// The words as KWordQuiz writes its CSV: UTF-8, a line "Title:" TAB title, then the columns'
// names (kKWordQuizColumns), then one line per word, word TAB meaning TAB reading, no quotes.
// KWordQuiz reads the title and names as entries of their own; the names tell the kit's file
// apart when it comes back, also through KWordQuiz. A tab or line break inside a field would
// split it, so it is written as a blank; returns how many fields were changed so.
std::size_t ExportKWordQuiz(const WordList& words, ByteSink& sink,
                            std::u16string_view title = u"단어장");

}  // namespace wordkit::formats
