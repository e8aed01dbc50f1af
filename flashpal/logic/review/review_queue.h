// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "flashpal/logic/review/fsrs.h"

namespace wordkit {

// Why the review order brings a word; the bubble marks each with a sign of its own.
enum class ShowReason : std::uint8_t {
  Step,   // 習: a learning or relearning word whose step has come
  Due,    // 復: a word due for review
  New,    // 新: a new word, within today's limit
  Ahead,  // 先: nothing else to show: the word least likely recalled, ahead of its time
};

// A word that nothing brought back waits this long after being shown before it comes again.
inline constexpr std::int64_t kShownRestMs = 5 * 60 * 1000;
// When nothing is due, a word shown this recently comes after every other.
inline constexpr std::int64_t kAheadRestMs = 10 * 60 * 1000;

struct QueueWord {
  const fsrs::Memory* memory = nullptr;      // null for a word never graded
  std::optional<std::int64_t> firstGradeMs;  // when it was first graded
};

struct Pick {
  std::size_t word = 0;
  ShowReason reason = ShowReason::New;
};

// The review order over a book's distinct words, numbered in book order. At each pick: a
// learning or relearning word whose step has come (the earliest first); else a word due for
// review, the lowest recall first; else the next new word in book order while today's new words
// are under the daily limit (the day turning at `dayStartOf`); else the word with the lowest
// recall now among those graded or shown as new, never the word just shown unless there is no
// other, and after every other one shown in the last kAheadRestMs. A word shown and not graded
// rests kShownRestMs. Each pick costs at most a pass over the words due (the first three) or
// over the words graded (the last), with no allocation.
class ReviewQueue {
 public:
  ReviewQueue(const std::vector<QueueWord>& words, int dailyNewWords,
              std::function<std::int64_t(std::int64_t)> dayStartOf);

  // The word to show at `nowMs`, counted as shown; nothing for a book with no word to show.
  std::optional<Pick> Next(std::int64_t nowMs);
  // Word `word` was graded, or a grade of it taken back: its memory now (null: new again).
  void Updated(std::size_t word, const QueueWord& now, std::int64_t nowMs);
  // Counts the word as shown at `nowMs` without picking it (a step back, an undo).
  void Shown(std::size_t word, std::int64_t nowMs);

  // The new words of the day that holds `nowMs`: graded for the first time or shown as new.
  int NewToday(std::int64_t nowMs);
  void SetDailyNewWords(int dailyNewWords) { dailyNew_ = dailyNewWords; }
  // The reason a word shown now would carry.
  ShowReason ReasonNow(std::size_t word, std::int64_t nowMs) const;

  // What this run did with a word (shown, rested, shown as new), to carry into the queue of the
  // same book read again; nothing for a word this run has not shown.
  struct Run {
    std::int64_t shownMs;
    std::int64_t restUntilMs;
    std::int64_t introducedMs;
    bool justShown;
  };
  std::optional<Run> RunOf(std::size_t word) const;
  void Resume(std::size_t word, const Run& run);

 private:
  static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min();
  struct Slot {
    ReviewPhase phase = ReviewPhase::New;
    std::int64_t dueMs = 0;
    std::int64_t lastMs = 0;
    double perStability = 0;  // 1 / stability: recall falls as (now - last) / stability grows
    std::int64_t shownMs = kNever;
    std::int64_t restUntilMs = kNever;
    std::int64_t gradedFirstMs = kNever;
    std::int64_t introducedMs = kNever;  // shown as a new word in this run
    std::size_t poolPlace = 0;           // in duePool_, while there
  };
  void Place(std::size_t word);
  void Remove(std::size_t word);
  void TurnDay(std::int64_t nowMs);
  bool CountsToday(const Slot& slot) const;
  std::optional<std::size_t> FirstNewWord();
  std::optional<std::size_t> AheadWord(std::int64_t nowMs) const;
  double Lateness(const Slot& slot, std::int64_t nowMs) const;

  std::vector<Slot> slots_;
  std::set<std::pair<std::int64_t, std::size_t>> steps_;    // learning and relearning, by due
  std::set<std::pair<std::int64_t, std::size_t>> waiting_;  // review words not yet due
  std::vector<std::size_t> duePool_;                        // review words due
  static constexpr std::size_t kNotInPool = std::numeric_limits<std::size_t>::max();
  std::size_t nextNew_ = 0;  // no word before it is new and unshown
  int dailyNew_;
  std::function<std::int64_t(std::int64_t)> dayStartOf_;
  std::int64_t dayStart_ = kNever;
  std::int64_t dayEnd_ = kNever;
  int newToday_ = 0;
  std::optional<std::size_t> justShown_;
};

}  // namespace wordkit
