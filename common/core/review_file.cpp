// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review_file.h"

#include <charconv>
#include <cstdio>

#include "core/review_log.h"

namespace wordkit {
namespace {

constexpr std::string_view kVersionLine = "wordkit-review 1";
constexpr std::string_view kBookField = "book";

template <typename Number>
bool ParseNumber(std::string_view text, Number& value, Number least, Number most) {
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end && !text.empty() && value >= least && value <= most;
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
  if (!ParseNumber<std::int64_t>(due, record.dueAt, 0, kLatestReviewSeconds) ||
      !ParseNumber(interval, record.intervalDays, 0, kLongestReviewIntervalDays) ||
      !ParseNumber(repetitions, record.repetitions, 0, kMostRepetitions) ||
      !ParseNumber(easiness, record.easinessMilli, kLeastEasinessMilli, kGreatestEasinessMilli) ||
      !ParseNumber(count, record.gradeCount, 1, kMostGradeCount) ||
      !ParseNumber<std::int64_t>(gradedAt, record.lastGradedAt, 0, kLatestReviewSeconds) ||
      (grade != "K" && grade != "F")) {
    return std::nullopt;
  }
  record.lastGrade = grade == "K" ? ReviewGrade::Known : ReviewGrade::Forgotten;
  std::optional<std::u16string> word = WordOfReviewText(line);  // the rest of the line
  if (!word) {
    return std::nullopt;
  }
  record.word = std::move(*word);
  return record;
}

}  // namespace

std::optional<ReviewFile> DecodeReviewFile(std::string_view text) {
  auto takeLine = [&text]() {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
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
  std::optional<std::u16string> bookPath = WordOfReviewText(bookLine);
  if (!bookPath) {
    return std::nullopt;
  }
  ReviewFile file;
  file.bookPath = std::move(*bookPath);
  while (!text.empty()) {
    // A last line without its LF was cut short while written: refused like a damaged one.
    const bool ended = text.find('\n') != std::string_view::npos;
    std::optional<ReviewRecord> record = ParseRecord(takeLine());
    if (record && ended) {
      file.records.push_back(std::move(*record));
    } else {
      ++file.refusedLines;
    }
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
