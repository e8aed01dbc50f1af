// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review_file.h"

#include <charconv>
#include <cstdio>

#include "core/utf.h"

namespace wordkit {
namespace {

constexpr std::string_view kVersionLine = "wordkit-review 1";
constexpr std::string_view kBookField = "book";

bool IsSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}

void AppendUnitEscape(std::string& out, char16_t unit) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(unit));
  out += buffer;
}

// UTF-8 with the four escapes; an unpaired surrogate, which UTF-8 cannot hold, as \uXXXX so that
// every word comes back unit for unit.
void AppendEscaped(std::string& out, std::u16string_view text) {
  std::size_t runStart = 0;
  auto flush = [&](std::size_t end) {
    out += ToUtf8(text.substr(runStart, end - runStart));
    runStart = end;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const char* escape = nullptr;
    switch (unit) {
      case u'\\':
        escape = "\\\\";
        break;
      case u'\t':
        escape = "\\t";
        break;
      case u'\n':
        escape = "\\n";
        break;
      case u'\r':
        escape = "\\r";
        break;
      default:
        break;
    }
    if (escape != nullptr) {
      flush(i);
      out += escape;
      runStart = i + 1;
      continue;
    }
    if (IsSurrogate(unit)) {
      const bool pairsHere =
          unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
      if (pairsHere) {
        ++i;
        continue;
      }
      flush(i);
      AppendUnitEscape(out, unit);
      runStart = i + 1;
    }
  }
  flush(text.size());
}

std::optional<std::u16string> Unescape(std::string_view text) {
  std::u16string out;
  std::size_t runStart = 0;
  auto flush = [&](std::size_t end) {
    std::optional<std::u16string> run = FromUtf8(text.substr(runStart, end - runStart));
    if (!run) {
      return false;
    }
    out += *run;
    return true;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      continue;
    }
    if (!flush(i) || i + 1 >= text.size()) {
      return std::nullopt;
    }
    const char kind = text[i + 1];
    std::size_t used = 2;
    switch (kind) {
      case '\\':
        out += u'\\';
        break;
      case 't':
        out += u'\t';
        break;
      case 'n':
        out += u'\n';
        break;
      case 'r':
        out += u'\r';
        break;
      case 'u': {
        unsigned value = 0;
        const char* first = text.data() + i + 2;
        if (i + 6 > text.size() || std::from_chars(first, first + 4, value, 16).ptr != first + 4) {
          return std::nullopt;
        }
        out += static_cast<char16_t>(value);
        used = 6;
        break;
      }
      default:
        return std::nullopt;
    }
    i += used - 1;
    runStart = i + 1;
  }
  if (!flush(text.size())) {
    return std::nullopt;
  }
  return out;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end && !text.empty();
}

// Splits off the text up to the next tab; false when there is none.
bool NextField(std::string_view& line, std::string_view& field) {
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) {
    return false;
  }
  field = line.substr(0, tab);
  line.remove_prefix(tab + 1);
  return true;
}

std::optional<ReviewRecord> ParseRecord(std::string_view line) {
  ReviewRecord record;
  std::string_view due, interval, repetitions, easiness, count, grade, gradedAt;
  if (!NextField(line, due) || !NextField(line, interval) || !NextField(line, repetitions) ||
      !NextField(line, easiness) || !NextField(line, count) || !NextField(line, grade) ||
      !NextField(line, gradedAt)) {
    return std::nullopt;
  }
  if (!ParseNumber(due, record.dueAt) || !ParseNumber(interval, record.intervalDays) ||
      !ParseNumber(repetitions, record.repetitions) ||
      !ParseNumber(easiness, record.easinessMilli) || !ParseNumber(count, record.gradeCount) ||
      !ParseNumber(gradedAt, record.lastGradedAt) || (grade != "K" && grade != "F") ||
      record.repetitions < 0 || record.intervalDays < 0 || record.gradeCount < 1) {
    return std::nullopt;
  }
  record.lastGrade = grade == "K" ? ReviewGrade::Known : ReviewGrade::Forgotten;
  std::optional<std::u16string> word = Unescape(line);  // the word is the rest of the line
  if (!word) {
    return std::nullopt;
  }
  record.word = std::move(*word);
  return record;
}

}  // namespace

std::string EncodeReviewFile(std::u16string_view bookPath, std::span<const ReviewRecord> records) {
  std::string out;
  out.reserve(64 + records.size() * 48);
  out += kVersionLine;
  out += '\n';
  out += kBookField;
  out += '\t';
  AppendEscaped(out, bookPath);
  out += '\n';
  for (const ReviewRecord& record : records) {
    out += std::to_string(record.dueAt);
    out += '\t';
    out += std::to_string(record.intervalDays);
    out += '\t';
    out += std::to_string(record.repetitions);
    out += '\t';
    out += std::to_string(record.easinessMilli);
    out += '\t';
    out += std::to_string(record.gradeCount);
    out += '\t';
    out += record.lastGrade == ReviewGrade::Known ? 'K' : 'F';
    out += '\t';
    out += std::to_string(record.lastGradedAt);
    out += '\t';
    AppendEscaped(out, record.word);
    out += '\n';
  }
  return out;
}

std::optional<ReviewFile> DecodeReviewFile(std::string_view text) {
  // Every line ends with LF, the last one included: a file cut short in a line is damaged.
  if (text.empty() || text.back() != '\n') {
    return std::nullopt;
  }
  auto takeLine = [&text]() {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return line;
  };
  if (takeLine() != kVersionLine || text.empty()) {
    return std::nullopt;
  }
  std::string_view bookLine = takeLine();
  std::string_view field;
  if (!NextField(bookLine, field) || field != kBookField) {
    return std::nullopt;
  }
  std::optional<std::u16string> bookPath = Unescape(bookLine);
  if (!bookPath) {
    return std::nullopt;
  }
  ReviewFile file;
  file.bookPath = std::move(*bookPath);
  while (!text.empty()) {
    std::optional<ReviewRecord> record = ParseRecord(takeLine());
    if (!record) {
      return std::nullopt;
    }
    file.records.push_back(std::move(*record));
  }
  return file;
}

std::u16string ReviewFileName(std::u16string_view absoluteBookPath) {
  // FNV-1a over the path's code units, 64 bits.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (char16_t unit : absoluteBookPath) {
    for (int shift : {0, 8}) {
      hash ^= (static_cast<unsigned>(unit) >> shift) & 0xFFu;
      hash *= 0x100000001b3ull;
    }
  }
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
  std::u16string name;
  for (const char* c = buffer; *c != '\0'; ++c) {
    name += static_cast<char16_t>(*c);
  }
  return name + u".review";
}

}  // namespace wordkit
