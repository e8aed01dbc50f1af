// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "formats/book_filler.h"
#include "formats/import_format.h"
#include "formats/input_problem.h"

namespace wordkit::formats {

struct ImportSettings {
  std::optional<char16_t> separator;                 // detected from the first line when unset
  bool skipHeader = false;                           // the first row names the columns
  bool hangulReadings = false;                       // readings typed in Hangul become hiragana
  std::optional<InputFormat> format = std::nullopt;  // told apart by the text itself when unset
  SemicolonPolicy semicolons = SemicolonPolicy::Refuse;
  bool html = false;  // Anki's fields are HTML even without the file header that says so

  RowRules Rules() const { return {hangulReadings, semicolons}; }
};

// The word book that a text file holds, in any format ImportRows reads.
std::variant<ImportedBook, InputProblem> ImportText(std::string_view bytes,
                                                    const ImportSettings& settings);

// ImportText of a text already decoded (DecodeText). A second byte-order mark at its start
// is left out with a note; a text whose lines end in CR alone is refused.
std::variant<ImportedBook, InputProblem> ImportRows(std::u16string_view text,
                                                    const ImportSettings& settings);

struct TableRow;

// One row of ReadTableRows handed to the receiver, or why it cannot be.
std::optional<InputProblem> TableRowToReceiver(const TableRow& row, InputFormat format,
                                               const ImportSettings& settings,
                                               RowReceiver& receiver);

// Rows of word, reading, meaning and an optional count (Text), or of word and meaning
// (TwoColumns). Refused: a count that is not a 32-bit whole number, a row with another
// number of fields.
std::optional<InputProblem> ReadTableRows(std::u16string_view text, InputFormat format,
                                          const ImportSettings& settings, RowReceiver& receiver);

}  // namespace wordkit::formats
