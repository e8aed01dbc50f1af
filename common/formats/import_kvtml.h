// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <variant>

#include "formats/book_filler.h"

namespace wordkit::formats {

// The most bytes one text, attribute, comment or name of a KVTML document may hold: libxml2's
// own limit, kept for every node.
inline constexpr std::size_t kKvtmlNodeBytes = 10'000'000;

// The words of a KVTML 2 document, read as a stream in time linear in its size. The
// languages' <locale> decide which side is Japanese (the first language when none says):
// its text is the word and its pronunciation the reading, the text of the other language the
// meaning. Where the pronunciation is empty, a further language that is Japanese too, or that
// the kit's own KWordQuiz file named as the reading, gives the reading. The title lines and
// column names of such a file, read by KWordQuiz as entries, are left out. Other languages,
// lessons, grades and further fields are left out with one note when they held anything;
// counts are 1. A document that is not well-formed XML, not KVTML 2, or holds a node larger
// than kKvtmlNodeBytes is refused with its line.
std::variant<ImportedBook, InputProblem> ImportKvtml(std::string_view bytes, const RowRules& rules);
inline std::variant<ImportedBook, InputProblem> ImportKvtml(std::string_view bytes,
                                                            bool hangulReadings) {
  return ImportKvtml(bytes, RowRules{hangulReadings});
}

}  // namespace wordkit::formats
