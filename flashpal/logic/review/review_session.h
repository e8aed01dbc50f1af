// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/word_book.h"
#include "flashpal/logic/review/review_queue.h"
#include "flashpal/logic/review/review_states.h"
#include "seams/prompts.h"
#include "seams/review_logs.h"

namespace wordkit {

inline constexpr std::u16string_view kDamagedReviewFileMessage =
    u"복습 기록 파일이 손상되어 .bad 파일로 따로 두었습니다.\n복습 기록을 새로 시작합니다.";

// The one message about refused lines of the logs (and records of an earlier review file).
std::u16string RefusedReviewLinesMessage(std::size_t lines, std::u16string_view firstPlace);

struct ReviewSessionSeams {
  Prompts& prompts;
  // The review logs of the book at a path; none keeps no grades.
  std::function<std::unique_ptr<ReviewLogs>(std::u16string_view notePath)> openLogs;
  std::function<std::int64_t()> nowMs;
  std::function<std::int64_t(std::int64_t)> dayStartOf;
};

// The learner's side of one book in the companion: what was shown in this run and with which
// grade, the review order that picks the next word, and the grades kept in the book's logs.
// Positions are the deck's (into its sequence of the book's records; a word's first record).
// It reads no log until a word is graded or the review order is asked for, so the book and
// random orders run as they always have.
class ReviewSession {
 public:
  ReviewSession(ReviewSessionSeams seams, double retention, int dailyNewWords);
  ~ReviewSession();

  // The deck holds a new book, or its book read again: `entries` one per distinct word,
  // `order` the records as positions among them; both read at each use. `kept` is the
  // position of the word that stays on show, whose showing keeps its grade.
  void BookChanged(std::u16string_view notePath, const WordBook& entries,
                   const std::vector<std::uint32_t>& order, std::optional<std::size_t> kept);

  // The review order: a new showing of the word it brings now; a step back and forth through
  // what was shown (forth past the last brings the next one). Nothing when there is no word.
  std::optional<std::size_t> Next();
  std::optional<std::size_t> Back();
  std::optional<std::size_t> Forward();
  // The book and random orders: the word at `position` is on show now.
  void Showing(std::size_t position);

  // One grade per showing: the same grade again changes nothing, the other one replaces it.
  // False when there is no word on show or the grade cannot be kept.
  bool Grade(bool good);
  // Takes back this device's last grade: the word is on show again, its memory as before.
  // The position of that word; nothing when there was no grade to take back (or its word is
  // no longer in the book).
  std::optional<std::size_t> Undo();

  // The word on show: why the review order brought it, and its grade on this showing.
  std::optional<ShowReason> Reason() const;
  std::optional<bool> ShowingGrade() const;

  void SetRetention(double retention);
  void SetDailyNewWords(int words);

  // Returns once the grades kept so far are on the disk, telling a sync that failed (as a grade
  // that could not be written is told): before the companion ends or lets the book go. A book
  // that changes waits by itself; between those, a failed sync is told at the next step.
  void FinishWriting();

  // The replayed memory, once read; for the tests and benchmarks.
  const ReviewStates* States() const { return loaded_ ? &states_ : nullptr; }

 private:
  struct Shown {
    std::size_t position = 0;
    std::optional<ShowReason> reason;
    std::optional<bool> grade;
    std::int64_t gradedAtMs = 0;
  };
  void Load();
  void BuildQueue();
  void ReloadIfChanged();
  std::size_t WordOf(std::size_t position) const;  // the distinct word number, in book order
  std::optional<std::size_t> WordOfText(std::string_view text) const;
  QueueWord QueueWordOf(std::size_t word) const;
  bool AppendOrTell(const std::string& lines);
  void TellWriteFailure(const FileError& failed);
  void TellSyncFailure();
  void Push(Shown shown);
  Shown* Current();
  const Shown* Current() const;

  ReviewSessionSeams seams_;
  double retention_;
  int dailyNew_;
  std::u16string notePath_;
  const WordBook* entries_ = nullptr;
  const std::vector<std::uint32_t>* order_ = nullptr;
  std::unique_ptr<ReviewLogs> logs_;
  bool loaded_ = false;
  bool writeFailureTold_ = false;  // of an append or a sync, once a book
  bool refusalTold_ = false;
  ReviewStates states_;
  // Built with the queue: per entry its word number, per word its first position and text.
  std::vector<std::uint32_t> wordOfEntry_;
  std::vector<std::size_t> firstPosition_;
  std::vector<std::string> texts_;
  std::unordered_map<std::string_view, std::size_t> wordOfText_;
  std::unique_ptr<ReviewQueue> queue_;
  std::deque<Shown> shown_;
  std::size_t cursor_ = 0;
};

}  // namespace wordkit
