#pragma once

#include <cstddef>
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

// The rows of a text. Rows whose fields are all empty (blank lines included) are left out.
std::variant<std::vector<TableRow>, InputProblem> ReadTable(std::u16string_view text,
                                                            char16_t separator);

}  // namespace wordkit::wordnote
