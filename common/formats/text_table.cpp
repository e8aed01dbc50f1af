// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/text_table.h"

#include <algorithm>
#include <array>

#include "core/translation.h"

namespace wordkit::formats {
namespace {

// Splits delimited text into rows of fields, with quoted fields that may hold separators and line
// ends. TableReader walks one cursor through the text: Next asks ReadRow for a row, and ReadRow
// picks ReadQuoted or ReadPlain by the field's first character. If the text is not final and stops
// inside a row, cut_ makes Next go back to the row's start, so that a caller can add more text and
// read it again. ReadTable gathers the rows of a whole text, while DetectSeparator and
// EndsLinesInCrAlone look at the raw text beforehand.
constexpr char16_t kQuote = u'"';

// True for a blank line and also for a line of separators alone; Next skips both.
bool IsEmptyRow(const std::vector<std::u16string>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const auto& f) { return f.empty(); });
}

}  // namespace

char16_t DetectSeparator(std::u16string_view text) {
  constexpr std::array<char16_t, 3> kCandidates = {u'\t', u';', u','};  // in order of preference
  std::array<std::size_t, 3> seen{};
  bool quoted = false;
  for (char16_t unit : text) {
    if (unit == kQuote) {
      quoted = !quoted;  // a doubled quote toggles twice
    } else if (!quoted && (unit == u'\n' || unit == u'\r')) {
      break;
    } else if (!quoted) {
      for (std::size_t i = 0; i < kCandidates.size(); ++i) {
        seen[i] += unit == kCandidates[i] ? 1u : 0u;
      }
    }
  }
  // For "a;b,c;d" the counts are 0, 2 and 1, which gives the semicolon. A tie goes to the earlier
  // candidate, and a line with none of them falls back to tab.
  auto most = std::max_element(seen.begin(), seen.end());  // the first of equal counts
  return *most == 0 ? u'\t' : kCandidates[static_cast<std::size_t>(most - seen.begin())];
}

bool TableReader::Next(TableRow& row) {
  while (cursor_ < text_.size()) {
    row.line = line_;
    rowStart_ = cursor_;
    std::size_t used = 0;
    const bool read = ReadRow(row.fields, used);
    // ReadRow reuses the strings of the row before, so those left over from a longer row must go
    // before the row is judged or returned.
    row.fields.resize(used);
    if (cut_) {
      cursor_ = rowStart_;  // the row goes on in the next piece
      line_ = row.line;
      return false;
    }
    // Next returns false for a malformed row as it does at the end of the text, so callers ask
    // Problem() to tell the two apart.
    if (!read) {
      return false;
    }
    if (!IsEmptyRow(row.fields)) {
      return true;
    }
  }
  return false;
}

// Reads fields up to and including the line end, into the first of `fields` on, reusing
// their storage; false on a malformed quoted field or at the end of a piece.
bool TableReader::ReadRow(std::vector<std::u16string>& fields, std::size_t& used) {
  for (;;) {
    if (used == fields.size()) {
      fields.emplace_back();
    }
    std::u16string& field = fields[used++];
    field.clear();
    if (cursor_ < text_.size() && text_[cursor_] == kQuote) {
      if (!ReadQuoted(field)) {
        return false;
      }
    } else {
      ReadPlain(field);
    }
    // In a final text the last row needs no line end. Otherwise the row counts as cut even after a
    // closing quote, which may turn out to be the first half of a doubled one.
    if (cursor_ == text_.size()) {
      cut_ = !final_;
      return !cut_;
    }
    if (text_[cursor_] == separator_) {
      // Goes round again even when the line ends here, so "a" and one separator give two fields,
      // the second empty.
      ++cursor_;
      continue;
    }
    if (AtLineEnd()) {
      SkipLineEnd();
      return true;
    }
    // Reached after a quoted field alone, because ReadPlain stops at nothing but a separator, a
    // line end or the end of the text.
    Fail(line_, Tr("text after the closing quote of a quoted field"));
    return false;
  }
}

// A CR without LF is no line end and stays in a plain field. The cursor must be inside the text.
bool TableReader::AtLineEnd() const {
  return text_[cursor_] == u'\n' ||
         (text_[cursor_] == u'\r' && cursor_ + 1 < text_.size() && text_[cursor_ + 1] == u'\n');
}

void TableReader::SkipLineEnd() {
  cursor_ += text_[cursor_] == u'\r' ? 2u : 1u;
  ++line_;
}

void TableReader::ReadPlain(std::u16string& field) {
  std::size_t start = cursor_;
  while (cursor_ < text_.size() && text_[cursor_] != separator_ && !AtLineEnd()) {
    ++cursor_;
  }
  field.assign(text_.substr(start, cursor_ - start));
}

bool TableReader::ReadQuoted(std::u16string& field) {
  // Kept because line_ moves on with each line feed in the field, while an unclosed quote is
  // reported where it opened.
  std::size_t startLine = line_;
  ++cursor_;  // the opening quote
  for (; cursor_ < text_.size(); ++cursor_) {
    char16_t unit = text_[cursor_];
    if (unit == kQuote) {
      if (cursor_ + 1 < text_.size() && text_[cursor_ + 1] == kQuote) {
        field += kQuote;
        ++cursor_;
        continue;
      }
      ++cursor_;  // the closing quote
      return true;
    }
    if (unit == u'\n') {
      ++line_;
    }
    field += unit;
  }
  if (!final_) {
    cut_ = true;  // the quote may close in the next piece
    return false;
  }
  Fail(startLine, Tr("a quoted field is not closed"));
  return false;
}

std::variant<std::vector<TableRow>, InputProblem> ReadTable(std::u16string_view text,
                                                            char16_t separator) {
  TableReader reader(text, separator);
  std::vector<TableRow> rows;
  for (TableRow row; reader.Next(row);) {
    // Copies the row, so that its strings can be reused for the next one.
    rows.push_back(row);
  }
  if (reader.Problem()) {
    return *reader.Problem();
  }
  return rows;
}

bool EndsLinesInCrAlone(std::u16string_view text) {
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kQuote) {
      quoted = !quoted;
    } else if (!quoted && text[i] == u'\n') {
      return false;
    } else if (!quoted && text[i] == u'\r') {
      // The first line end outside quotes decides, and a CR as the very last character counts as
      // one alone.
      return i + 1 == text.size() || text[i + 1] != u'\n';
    }
  }
  return false;
}

}  // namespace wordkit::formats
