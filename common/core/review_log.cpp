// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review_log.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/utf.h"

namespace wordkit {
namespace {

// Turns review events into log lines and the bytes of a log back into events. EncodeReviewEvent
// checks the values and writes time, act and word with tabs between; ReviewLogReader::Next cuts
// the bytes at each LF and has Parse check the line against the same ranges. Words pass through
// ReviewWordText and WordOfReviewText, which undo each other's escaping. The word views a reader
// gives point into its input bytes or into rewritten_, so the bytes, and the reader or what
// TakeRewritten returned, must be kept as long as the views.
bool IsSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}

constexpr std::string_view kAgain = "again";
constexpr std::string_view kGood = "good";
constexpr std::string_view kUndo = "undo";
constexpr std::string_view kStart = "start";

bool ValidTime(std::int64_t ms) {
  return ms >= 0 && ms <= kLatestReviewMs;
}

// Both EncodeReviewEvent and ParseStart ask this, so a start state that would be refused on
// reading is not written either. The counts are unsigned and need only an upper bound.
bool ValidStart(const ReviewStart& start) {
  return (start.phase == ReviewPhase::Review || start.phase == ReviewPhase::Relearning) &&
         std::isfinite(start.stability) && start.stability >= kLeastStability &&
         start.stability <= kGreatestStability && std::isfinite(start.difficulty) &&
         start.difficulty >= kLeastDifficulty && start.difficulty <= kGreatestDifficulty &&
         ValidTime(start.dueMs) && start.reviews <= kMostReviewCount &&
         start.lapses <= kMostReviewCount;
}

// Plain decimal digits, at most 15 of them: no sign, no blanks, no leading '+'.
bool ParseTime(std::string_view text, std::int64_t& value) {
  // kLatestReviewMs has 15 digits, so no valid time is shut out, and value stays below 10^15, far
  // from overflow, before ValidTime looks at it.
  if (text.empty() || text.size() > 15) {
    return false;
  }
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
    value = value * 10 + (c - '0');
  }
  return ValidTime(value);
}

// Reading into 64 bits first lets 5000000000 be refused instead of wrapping round. What passes is
// at most kMostReviewCount, which fits 32 bits.
bool ParseCount(std::string_view text, std::uint32_t& value) {
  std::int64_t wide = 0;
  if (!ParseTime(text, wide) || wide > kMostReviewCount) {
    return false;
  }
  value = static_cast<std::uint32_t>(wide);
  return true;
}

// A decimal number as to_chars writes it; infinities and NaN are no numbers here.
bool ParseReal(std::string_view text, double& value) {
  // from_chars itself would take a minus sign, "inf" or "nan"; looking at the first character
  // keeps them out.
  if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) {
    return false;
  }
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
  return error == std::errc() && ptr == end && std::isfinite(value);
}

void AppendReal(std::string& out, double value) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double, and
  // it ignores the locale.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, error == std::errc() ? end : buffer);
}

struct WordScan {
  bool escapes = false;  // a backslash, or a tab or CR that no written word holds
  bool valid = true;     // UTF-8, when there are none
};

// A word's bytes looked at once for the three that only escapes bring (none is part of a UTF-8
// sequence), then, when any is not ASCII, checked as UTF-8.
WordScan ScanWord(std::string_view word) {
  bool ascii = true;
  for (const char c : word) {
    if (c == '\\' || c == '\t' || c == '\r') {
      // valid says nothing about the bytes here: Parse looks at escapes first and leaves the
      // judgement to WordOfReviewText.
      return {true, false};
    }
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  }
  return {false, ascii || IsValidUtf8(word)};
}

bool NextSpaced(std::string_view& text, std::string_view& field) {
  if (text.empty()) {
    return false;
  }
  // The last field needs no space after it. Two spaces in a row give an empty field, which makes
  // the result false.
  const std::size_t space = text.find(' ');
  field = text.substr(0, space);
  text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
  return !field.empty();
}

bool ParseStart(std::string_view text, ReviewStart& start) {
  std::string_view phase, stability, difficulty, due, reviews, lapses;
  if (!NextSpaced(text, phase) || !NextSpaced(text, stability) || !NextSpaced(text, difficulty) ||
      !NextSpaced(text, due) || !NextSpaced(text, reviews) || !NextSpaced(text, lapses) ||
      !text.empty()) {
    return false;
  }
  // Only these two phases can start a word, so "new" and "learning" are refused. start may be
  // partly filled when the result is false.
  if (phase == ReviewPhaseName(ReviewPhase::Review)) {
    start.phase = ReviewPhase::Review;
  } else if (phase == ReviewPhaseName(ReviewPhase::Relearning)) {
    start.phase = ReviewPhase::Relearning;
  } else {
    return false;
  }
  return ParseReal(stability, start.stability) && ParseReal(difficulty, start.difficulty) &&
         ParseTime(due, start.dueMs) && ParseCount(reviews, start.reviews) &&
         ParseCount(lapses, start.lapses) && ValidStart(start);
}

}  // namespace

// The names for Review and Relearning are part of the file format: if one changed, ParseStart
// would refuse the start lines already written with it.
std::string_view ReviewPhaseName(ReviewPhase phase) {
  switch (phase) {
    case ReviewPhase::New:
      return "new";
    case ReviewPhase::Learning:
      return "learning";
    case ReviewPhase::Review:
      return "review";
    case ReviewPhase::Relearning:
      break;
  }
  return "relearning";
}

std::string ReviewWordText(std::u16string_view word) {
  std::string out;
  std::size_t runStart = 0;
  // Units that need no escape are gathered from runStart and converted as one run. For a, tab, b,
  // flush(1) writes "a", the escape follows, runStart becomes 2 and the last flush writes "b".
  auto flush = [&](std::size_t end) {
    out += ToUtf8(word.substr(runStart, end - runStart));
    runStart = end;
  };
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char16_t unit = word[i];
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
      // A high surrogate followed by a low one is a character UTF-8 can carry, so both stay in the
      // run. Stepping over the second half keeps it from being taken for a lone surrogate.
      const bool pairsHere =
          unit <= 0xDBFF && i + 1 < word.size() && word[i + 1] >= 0xDC00 && word[i + 1] <= 0xDFFF;
      if (pairsHere) {
        ++i;
        continue;
      }
      // The run before the lone surrogate goes out first to keep the order. The escape takes six
      // characters, which with the NUL fit the buffer.
      flush(i);
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(unit));
      out += buffer;
      runStart = i + 1;
    }
  }
  flush(word.size());
  return out;
}

std::optional<std::u16string> WordOfReviewText(std::string_view text) {
  std::u16string out;
  std::size_t runStart = 0;
  // Decodes the stretch since runStart but does not move runStart; the loop does that after each
  // escape. Raw tabs and line ends are refused because the writer always escapes them.
  auto flush = [&](std::size_t end) {
    const std::string_view run = text.substr(runStart, end - runStart);
    if (run.find_first_of("\t\n\r") != std::string_view::npos) {
      return false;
    }
    std::optional<std::u16string> decoded = FromUtf8(run);
    if (!decoded) {
      return false;
    }
    out += *decoded;
    return true;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      continue;
    }
    // The text before the backslash must be added before the character the escape stands for. A
    // backslash at the very end has nothing to escape and is refused.
    if (!flush(i) || i + 1 >= text.size()) {
      return std::nullopt;
    }
    std::size_t used = 2;
    switch (text[i + 1]) {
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
        // The length is tested first so that from_chars stays inside text. All four characters
        // must be hex digits, so the value is at most 0xFFFF and the cast loses nothing.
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
    // The loop's own ++i makes the last step: after a two-character escape at 5, i becomes 6 here,
    // runStart 7, and the loop goes on at 7.
    i += used - 1;
    runStart = i + 1;
  }
  if (!flush(text.size())) {
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> EncodeReviewEvent(const ReviewEvent& event) {
  // event.start is checked only for a Start, since the other acts do not write it.
  if (!ValidTime(event.atMs) || (event.act == ReviewAct::Start && !ValidStart(event.start))) {
    return std::nullopt;
  }
  std::string line = std::to_string(event.atMs);
  line += '\t';
  switch (event.act) {
    case ReviewAct::Again:
      line += kAgain;
      break;
    case ReviewAct::Good:
      line += kGood;
      break;
    case ReviewAct::Undo:
      line += kUndo;
      break;
    case ReviewAct::Start: {
      const ReviewStart& start = event.start;
      line += kStart;
      line += ' ';
      line += ReviewPhaseName(start.phase);
      line += ' ';
      AppendReal(line, start.stability);
      line += ' ';
      AppendReal(line, start.difficulty);
      line += ' ';
      line += std::to_string(start.dueMs);
      line += ' ';
      line += std::to_string(start.reviews);
      line += ' ';
      line += std::to_string(start.lapses);
      break;
    }
  }
  line += '\t';
  line += ReviewWordText(event.word);
  line += '\n';
  // The LF is already in the line, so the limit covers the whole line as stored.
  if (line.size() > kLongestReviewLine) {
    return std::nullopt;
  }
  return line;
}

bool ReviewLogReader::Next(ReviewLogLine& line) {
  while (!rest_.empty()) {
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos) {
      torn_ = true;  // cut short while written: no event, and replaced by the next append
      rest_ = {};
      return false;
    }
    const std::string_view text = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    // Refused lines are numbered too, so LineNumber matches the line in the file; a torn last line
    // is not.
    ++lineNumber_;
    // The LF is no longer in text, so "less than" here matches the writer's limit: 65535 bytes and
    // the LF make the 65536 allowed. A failed Parse may leave parts of the refused line in the
    // caller's line.
    if (text.size() < kLongestReviewLine && Parse(text, line)) {
      return true;
    }
    if (refused_++ == 0) {
      firstRefused_ = lineNumber_;
    }
  }
  return false;
}

bool ReviewLogReader::Parse(std::string_view text, ReviewLogLine& out) {
  const std::size_t firstTab = text.find('\t');
  if (firstTab == std::string_view::npos) {
    return false;
  }
  const std::size_t secondTab = text.find('\t', firstTab + 1);
  if (secondTab == std::string_view::npos) {
    return false;
  }
  // out is filled as the parsing goes on. out.start is written only for a Start, so with a reused
  // line it may still hold an earlier event's state and must be read only for that act.
  if (!ParseTime(text.substr(0, firstTab), out.atMs)) {
    return false;
  }
  const std::string_view act = text.substr(firstTab + 1, secondTab - firstTab - 1);
  if (act == kGood) {
    out.act = ReviewAct::Good;
  } else if (act == kAgain) {
    out.act = ReviewAct::Again;
  } else if (act == kUndo) {
    // The space is checked by itself so that "starting" is not taken for a start, and the size
    // test before it keeps a bare "start" from being read past its end.
    out.act = ReviewAct::Undo;
  } else if (act.starts_with(kStart) && act.size() > kStart.size() && act[kStart.size()] == ' ') {
    out.act = ReviewAct::Start;
    if (!ParseStart(act.substr(kStart.size() + 1), out.start)) {
      return false;
    }
  } else {
    return false;
  }
  // Only the first two tabs separate fields; a further one belongs to the word and gets it refused
  // below.
  const std::string_view word = text.substr(secondTab + 1);
  if (const WordScan scan = ScanWord(word); !scan.escapes) {
    if (!scan.valid) {
      return false;
    }
    out.word = word;
    return true;
  }
  // Escapes, or a raw tab or CR, which no written word holds: one key per word, so a word
  // spelt otherwise is rewritten as the writer would have written it.
  const std::optional<std::u16string> decoded = WordOfReviewText(word);
  if (!decoded) {
    return false;
  }
  std::string canonical = ReviewWordText(*decoded);
  if (canonical == word) {
    out.word = word;
  } else {
    // A deque leaves its elements in place when one is added at the end, so views given out
    // earlier stay valid. A growing vector would move the strings and could leave those views
    // dangling.
    rewritten_.push_back(std::move(canonical));
    out.word = rewritten_.back();
  }
  return true;
}

}  // namespace wordkit
