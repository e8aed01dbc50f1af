#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "core/word_book.h"
#include "wordnote/input_problem.h"

namespace wordkit::wordnote {

struct ImportSettings {
  std::optional<char16_t> separator;  // detected from the first line when unset
  bool skipHeader = false;            // the first row names the columns
  bool hangulReadings = false;        // readings typed in Hangul become hiragana
};

struct ImportedBook {
  WordBook book;
  std::vector<InputProblem> notes;  // rows that were left out, for the user to see
};

// The word book that a text file of rows word, reading, meaning[, count] holds. Refused: a
// field a note file cannot carry (';', CR or LF), an empty word, a count that is not a 32-bit
// whole number, a row without three or four fields. A later row of the same word is left
// out with a note: the first one wins, as in a note file.
std::variant<ImportedBook, InputProblem> ImportText(std::string_view bytes,
                                                    const ImportSettings& settings);

// ImportText of a text already decoded (DecodeText). A second byte-order mark at its start
// is left out with a note; a text whose lines end in CR alone is refused.
std::variant<ImportedBook, InputProblem> ImportRows(std::u16string_view text,
                                                    const ImportSettings& settings);

}  // namespace wordkit::wordnote
