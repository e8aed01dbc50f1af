// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/import_kwordquiz.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/translation.h"
#include "formats/own_marks.h"
#include "formats/text_table.h"

namespace wordkit::formats {
namespace {

// Reads word lists written as separated lines without quoting, in one pass over the text. The
// separator is settled first; then come the title lines, one optional line of column names, and
// the words, which go to the receiver in file order. The fields are views into the text, so
// nothing is copied here. The first problem the receiver returns ends the reading.
bool IsTitleLine(std::u16string_view line, char16_t separator) {
  for (std::u16string_view key :
       {std::u16string_view(u"Title:"), std::u16string_view(u"Author:")}) {
    if (line.starts_with(key) && (line.size() == key.size() || line[key.size()] == separator)) {
      return true;
    }
  }
  return false;
}

// The column names the kit's own file writes after its title.
bool IsOwnColumnsLine(const std::vector<std::u16string_view>& fields) {
  return fields.size() == kKWordQuizColumns.size() &&
         std::equal(fields.begin(), fields.end(), kKWordQuizColumns.begin());
}

bool IsBlank(std::u16string_view line) {
  return line.find_first_not_of(u" \t") == std::u16string_view::npos;
}

}  // namespace

std::optional<InputProblem> ReadKWordQuizRows(std::u16string_view text,
                                              std::optional<char16_t> separator,
                                              RowReceiver& receiver) {
  char16_t split = separator.value_or(u'\0');
  if (!separator) {
    split = text.starts_with(u"Title:") && text.size() > 6 ? text[6] : DetectSeparator(text);
  }
  std::vector<std::u16string_view> fields;
  bool extraNoted = false;
  bool titles = true;  // still among the title lines at the top
  bool first = true;   // the first line after them
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(u'\n', start);
    end = end == std::u16string_view::npos ? text.size() : end;
    std::u16string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.ends_with(u'\r')) {
      line.remove_suffix(1);
    }
    // Holds only at the very top: any other line, even a blank one, ends the titles, and a later
    // "Title:" is read as a word.
    if (titles && IsTitleLine(line, split)) {
      continue;
    }
    titles = false;
    if (IsBlank(line)) {
      continue;
    }
    fields.clear();
    for (std::size_t from = 0;;) {
      std::size_t to = line.find(split, from);
      // Pushed before the test for the end, so there is at least one field and fields[0] exists;
      // two separators in a row give an empty field.
      fields.push_back(
          line.substr(from, to == std::u16string_view::npos ? line.size() - from : to - from));
      if (to == std::u16string_view::npos) {
        break;
      }
      from = to + 1;
    }
    // The flag is cleared by the first line that is not blank, whatever it holds, so the same
    // names further down are a word.
    if (std::exchange(first, false) && IsOwnColumnsLine(fields)) {
      continue;
    }
    if (fields.size() > 3 && !extraNoted) {
      receiver.Note(
          {lineNumber, Tr("columns after the third are left out (here and on every later line)")});
      extraNoted = true;
    }
    // The file has the meaning before the reading: "水,water,みず" gives meaning water and reading
    // みず, and a missing column gives an empty text.
    ImportedRow row{lineNumber, fields[0], fields.size() > 2 ? fields[2] : std::u16string_view(),
                    fields.size() > 1 ? fields[1] : std::u16string_view(), 1};
    if (auto problem = receiver.Row(row)) {
      return problem;
    }
  }
  return std::nullopt;
}

}  // namespace wordkit::formats
