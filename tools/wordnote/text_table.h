// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "wordnote/input_problem.h"

namespace wordkit::wordnote {

// Delimited text as spreadsheets and flashcard apps write it: one row per line (LF or CR LF),
// fields split by a separator; a field that starts with '"' is quoted, runs to the next lone
// '"' and may hold separators, tabs and line breaks, with '""' standing for one '"'.

struct TableRow {
  std::size_t line = 0;  // where the row starts, 1-based
  std::vector<std::u16string> fields;

  friend bool operator==(const TableRow&, const TableRow&) = default;
};

// The separator a text uses, judged from its first line: the most frequent of tab, ';' and ','
// outside quotes (tab, then ';', wins a tie); tab when there is none.
char16_t DetectSeparator(std::u16string_view text);

// Hands out the rows of a text one by one. Rows whose fields are all empty (blank lines
// included) are left out.
class TableReader {
 public:
  TableReader(std::u16string_view text, char16_t separator) : text_(text), separator_(separator) {}

  // Fills the next row and returns true; false at the end of the text or at a malformed
  // quoted field, which Problem() then tells.
  bool Next(TableRow& row);
  const std::optional<InputProblem>& Problem() const { return problem_; }
  // Where in the text the row that Next filled last starts.
  std::size_t RowStart() const { return rowStart_; }

 private:
  bool ReadRow(std::vector<std::u16string>& fields);
  bool AtLineEnd() const;
  void SkipLineEnd();
  void ReadPlain(std::u16string& field);
  bool ReadQuoted(std::u16string& field);
  void Fail(std::size_t line, const char* what) { problem_ = InputProblem{line, what}; }

  std::u16string_view text_;
  char16_t separator_;
  std::size_t cursor_ = 0;
  std::size_t rowStart_ = 0;
  std::size_t line_ = 1;
  std::optional<InputProblem> problem_;
};

// All rows of a text, as TableReader gives them.
std::variant<std::vector<TableRow>, InputProblem> ReadTable(std::u16string_view text,
                                                            char16_t separator);

// Whether the text ends its lines in CR alone: its first line end outside quotes is a CR
// without LF.
bool EndsLinesInCrAlone(std::u16string_view text);

}  // namespace wordkit::wordnote
