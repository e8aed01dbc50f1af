// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "core/review_file.h"

namespace wordkit {

// New words in play at once: ungraded words on show, and words whose last grade was "몰랐다".
inline constexpr std::size_t kNewWordsAtATime = 5;
// A word shown and left ungraded waits this long before it can come again.
inline constexpr std::int64_t kShownRestSeconds = 5 * 60;

// The review order over a book's distinct words (numbered in book order): at each pick the word
// most overdue, else a new word while fewer than kNewWordsAtATime are being learnt, else the
// word in play shown longest ago. Every pick and update costs a logarithm of the book's size.
class ReviewQueue {
 public:
  // `records[i]` is the history of word i, or null for a word never graded.
  explicit ReviewQueue(const std::vector<const ReviewRecord*>& records);

  // The word to show at `now`, counted as shown; nothing for an empty book.
  std::optional<std::size_t> Pick(std::int64_t now);
  // Word `index` has just been graded into `record`.
  void Graded(std::size_t index, const ReviewRecord& record);

 private:
  struct Entry {
    std::int64_t readyAt = 0;
    std::uint64_t shownSeq = 0;
    bool inPlay = false;    // graded, or shown as a new word
    bool learning = false;  // counts against the new words at a time
  };
  void Track(std::size_t index, std::int64_t readyAt, bool learning);
  void SetReady(std::size_t index, std::int64_t readyAt);
  void MarkShown(std::size_t index, std::int64_t now);
  std::optional<std::size_t> NextNewWord();

  std::vector<Entry> entries_;
  std::set<std::pair<std::int64_t, std::size_t>> byReady_;  // words in play
  // Words in play, shown longest ago first; those not shown in this run, the soonest due first.
  std::set<std::tuple<std::uint64_t, std::int64_t, std::size_t>> byShown_;
  std::size_t learning_ = 0;
  std::size_t nextNew_ = 0;  // no word before it is new
  std::uint64_t shownSeq_ = 0;
};

}  // namespace wordkit
