#include "wordnote/text_table.h"

#include <algorithm>
#include <array>

namespace wordkit::wordnote {
namespace {

constexpr char16_t kQuote = u'"';

bool IsEmptyRow(const std::vector<std::u16string>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const auto& f) { return f.empty(); });
}

class TableReader {
 public:
  TableReader(std::u16string_view text, char16_t separator) : text_(text), separator_(separator) {}

  std::variant<std::vector<TableRow>, InputProblem> ReadAll() {
    std::vector<TableRow> rows;
    while (cursor_ < text_.size()) {
      TableRow row{line_, {}};
      if (!ReadRow(row.fields)) {
        return problem_;
      }
      if (!IsEmptyRow(row.fields)) {
        rows.push_back(std::move(row));
      }
    }
    return rows;
  }

 private:
  // Reads fields up to and including the line end; false on a malformed quoted field.
  bool ReadRow(std::vector<std::u16string>& fields) {
    for (;;) {
      std::u16string& field = fields.emplace_back();
      if (cursor_ < text_.size() && text_[cursor_] == kQuote) {
        if (!ReadQuoted(field)) {
          return false;
        }
      } else {
        ReadPlain(field);
      }
      if (cursor_ == text_.size()) {
        return true;
      }
      if (text_[cursor_] == separator_) {
        ++cursor_;
        continue;
      }
      if (AtLineEnd()) {
        SkipLineEnd();
        return true;
      }
      problem_ = {line_, "text after the closing quote of a quoted field"};
      return false;
    }
  }

  bool AtLineEnd() const {
    return text_[cursor_] == u'\n' ||
           (text_[cursor_] == u'\r' && cursor_ + 1 < text_.size() && text_[cursor_ + 1] == u'\n');
  }

  void SkipLineEnd() {
    cursor_ += text_[cursor_] == u'\r' ? 2u : 1u;
    ++line_;
  }

  void ReadPlain(std::u16string& field) {
    std::size_t start = cursor_;
    while (cursor_ < text_.size() && text_[cursor_] != separator_ && !AtLineEnd()) {
      ++cursor_;
    }
    field.assign(text_.substr(start, cursor_ - start));
  }

  bool ReadQuoted(std::u16string& field) {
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
    problem_ = {startLine, "a quoted field is not closed"};
    return false;
  }

  std::u16string_view text_;
  char16_t separator_;
  std::size_t cursor_ = 0;
  std::size_t line_ = 1;
  InputProblem problem_;
};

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
  auto most = std::max_element(seen.begin(), seen.end());  // the first of equal counts
  return *most == 0 ? u'\t' : kCandidates[static_cast<std::size_t>(most - seen.begin())];
}

std::variant<std::vector<TableRow>, InputProblem> ReadTable(std::u16string_view text,
                                                            char16_t separator) {
  return TableReader(text, separator).ReadAll();
}

}  // namespace wordkit::wordnote
