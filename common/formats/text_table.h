// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formats/input_problem.h"

namespace wordkit::formats {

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
  // A text that is not `final` is one piece of a longer one, cut after a line end: a row that
  // runs to its end is not handed out but left for the next piece, from Unread() on.
  TableReader(std::u16string_view text, char16_t separator, bool final = true)
      : text_(text), separator_(separator), final_(final) {}

  // Fills the next row and returns true; false at the end of the text or at a malformed
  // quoted field, which Problem() then tells. The row's fields keep their storage from one
  // row to the next.
  bool Next(TableRow& row);
  // Where the text left for the next piece starts, and its line.
  std::size_t Unread() const { return cursor_; }
  std::size_t Line() const { return line_; }
  const std::optional<InputProblem>& Problem() const { return problem_; }
  // Where in the text the row that Next filled last starts.
  std::size_t RowStart() const { return rowStart_; }

 private:
  bool ReadRow(std::vector<std::u16string>& fields, std::size_t& used);
  bool AtLineEnd() const;
  void SkipLineEnd();
  void ReadPlain(std::u16string& field);
  bool ReadQuoted(std::u16string& field);
  void Fail(std::size_t line, const char* what) { problem_ = InputProblem{line, what}; }

  std::u16string_view text_;
  char16_t separator_;
  bool final_;
  bool cut_ = false;  // the row runs past the end of this piece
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

}  // namespace wordkit::formats
