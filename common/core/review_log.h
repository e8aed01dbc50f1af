// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The review log: what a learner did with the words of one book, one append-only file per
// device ("NAME.review/DEVICE.log" beside "NAME.note"). Every program that reads or writes
// grades (the companion, the editor's review window, wordnote) goes through this format.
//
// A log is UTF-8 text, one event a line, each line ended by LF:
//
//   TIME <TAB> ACT <TAB> WORD <LF>
//
// TIME is the moment in milliseconds since 1970-01-01T00:00:00Z (UTC), plain decimal digits.
// ACT is one of
//   again    the learner did not know the word
//   good     the learner knew it
//   undo     takes back this log's last grade not taken back yet, which must be of WORD
//   start review|relearning STABILITY DIFFICULTY DUE REVIEWS LAPSES
//            a starting state brought in from elsewhere (the review files of earlier
//            versions): the word's memory as of TIME, with the moment it is due (in ms)
// WORD is the word exactly as the book holds it: a backslash, tab, LF and CR are written
// \\ \t \n \r, and a UTF-16 unit that UTF-8 cannot carry (a lone surrogate) \uXXXX.
//
// A line that does not read as an event, or whose values lie outside the ranges below, is
// refused by itself and counted; the lines around it still count. The last line of a file
// without its LF (a write cut short) is no event and not refused: the next append replaces it.
// Nothing is ever written that the reader would refuse.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace wordkit {

enum class ReviewAct : std::uint8_t { Again, Good, Undo, Start };
enum class ReviewPhase : std::uint8_t { New, Learning, Review, Relearning };

// "new", "learning", "review" or "relearning", as a log's start states and wordnote name them.
std::string_view ReviewPhaseName(ReviewPhase phase);

// The ranges every value read from a log must lie in.
inline constexpr std::int64_t kLatestReviewMs = 253402300799999;  // 9999-12-31T23:59:59.999Z
inline constexpr double kLeastStability = 0.001;                  // days
inline constexpr double kGreatestStability = 1000000.0;
inline constexpr double kLeastDifficulty = 1.0;
inline constexpr double kGreatestDifficulty = 10.0;
inline constexpr std::uint32_t kMostReviewCount = 1000000000;
inline constexpr std::size_t kLongestReviewLine = 64 * 1024;  // bytes, LF included

// A word's memory as another program left it: the state a replay starts the word from.
struct ReviewStart {
  ReviewPhase phase = ReviewPhase::Review;  // Review or Relearning
  double stability = 1.0;
  double difficulty = 5.0;
  std::int64_t dueMs = 0;
  std::uint32_t reviews = 0;
  std::uint32_t lapses = 0;
  friend bool operator==(const ReviewStart&, const ReviewStart&) = default;
};

struct ReviewEvent {
  std::int64_t atMs = 0;
  ReviewAct act = ReviewAct::Good;
  std::u16string word;
  ReviewStart start;  // for ReviewAct::Start only
  friend bool operator==(const ReviewEvent&, const ReviewEvent&) = default;
};

// The event's line, LF included; nothing for an event the reader would refuse (a time or a
// value out of range, a line too long).
std::optional<std::string> EncodeReviewEvent(const ReviewEvent& event);

// A word as a log writes it (see above): the same word always gives the same text, so the
// text serves as the word's key.
std::string ReviewWordText(std::u16string_view word);
// The word back from such a text; nothing when the text is no word's (a bad escape, a raw tab
// or line end, invalid UTF-8).
std::optional<std::u16string> WordOfReviewText(std::string_view text);

// One event as read, without copying its word: `word` is the word's text as ReviewWordText
// writes it, valid as long as the reader and the bytes it reads.
struct ReviewLogLine {
  std::int64_t atMs = 0;
  ReviewAct act = ReviewAct::Good;
  std::string_view word;
  ReviewStart start;
};

// Reads a log's events in file order.
class ReviewLogReader {
 public:
  explicit ReviewLogReader(std::string_view bytes) : rest_(bytes) {}
  explicit ReviewLogReader(std::string&&) = delete;  // the bytes must outlive the reader

  // The next event; false at the end. Refused lines on the way are counted.
  bool Next(ReviewLogLine& line);

  // The line of the event Next gave last, 1-based.
  std::size_t LineNumber() const { return lineNumber_; }
  std::size_t Refused() const { return refused_; }
  std::size_t FirstRefusedLine() const { return firstRefused_; }  // 1-based, 0 for none
  // Whether the bytes end in a line without its LF, which was left out.
  bool TornTail() const { return torn_; }
  // The words that came rewritten, which the lines' views point into: kept by a caller that
  // keeps the views longer than the reader.
  std::deque<std::string> TakeRewritten() { return std::move(rewritten_); }

 private:
  bool Parse(std::string_view line, ReviewLogLine& out);

  std::string_view rest_;
  std::size_t lineNumber_ = 0;
  std::size_t refused_ = 0;
  std::size_t firstRefused_ = 0;
  bool torn_ = false;
  // Words written with escapes other than their own text's (a hand-edited \u0041), each
  // rewritten once so that one word has one key.
  std::deque<std::string> rewritten_;
};

}  // namespace wordkit
