// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/word_book.h"
#include "formats/input_problem.h"

namespace wordkit::formats {

// One word as a reader of another program's file found it.
struct ImportedRow {
  std::size_t line = 0;
  std::u16string_view word;
  std::u16string_view reading;
  std::u16string_view meaning;
  std::int32_t count = 1;
};

// Takes the rows a reader finds, in file order.
class RowReceiver {
 public:
  // A problem ends the reading: the row cannot go into a note file.
  virtual std::optional<InputProblem> Row(const ImportedRow& row) = 0;
  // Something left out that the user should hear of.
  virtual void Note(InputProblem note) = 0;

 protected:
  ~RowReceiver() = default;
};

// A reader: hands every row of its input to the receiver, or stops at the first problem. It
// may be run twice over the same input.
using RowReader = std::function<std::optional<InputProblem>(RowReceiver&)>;

// What becomes of a ';' in a field, which a note file cannot carry.
enum class SemicolonPolicy {
  Refuse,     // the whole input, naming the row
  Fullwidth,  // written as the fullwidth '；' (U+FF1B), with one note
  Skip,       // the row is left out, with a note
};

// How the rows a reader finds go into the book.
struct RowRules {
  bool hangulReadings = false;  // readings typed in Hangul become hiragana
  SemicolonPolicy semicolons = SemicolonPolicy::Refuse;
};

struct ImportedBook {
  WordBook book;
  std::vector<InputProblem> notes;  // rows that were left out, for the user to see
};

// The book the rows make. Refused: a field a note file cannot carry (CR or LF, and ';' as the
// rules say) and an empty word. A later row of the same word is left out with a note naming
// the row that was kept: the first one wins, as in a note file.
std::variant<ImportedBook, InputProblem> ImportWith(const RowReader& read, const RowRules& rules);
inline std::variant<ImportedBook, InputProblem> ImportWith(const RowReader& read,
                                                           bool hangulReadings) {
  return ImportWith(read, RowRules{hangulReadings});
}

// The text in double quotes, as UTF-8, for messages.
std::string Quoted(std::u16string_view text);

}  // namespace wordkit::formats
