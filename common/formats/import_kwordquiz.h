// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "formats/book_filler.h"

namespace wordkit::formats {

// The words of a CSV file as KWordQuiz writes it: "Title:" and "Author:" lines first (left
// out, and after them the column names of the kit's own file), then one line per word, its columns
// split at every separator without quotes: word, meaning and, where there is one, the reading (as
// wordnote export --to kwordquiz writes it). The separator follows "Title:", else the most frequent
// on the first line; `separator` overrides it. Further columns are left out with a note; counts
// are 1.
std::optional<InputProblem> ReadKWordQuizRows(std::u16string_view text,
                                              std::optional<char16_t> separator,
                                              RowReceiver& receiver);

}  // namespace wordkit::formats
