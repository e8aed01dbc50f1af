// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/review_log.h"
#include "flashpal/logic/review/fsrs.h"
#include "seams/review_logs.h"

namespace wordkit {

struct ReplayOptions {
  double retention = fsrs::kDefaultRetention;
  std::string ownDevice;  // the device whose grades this program may take back
  // The book's repeat count of a word (by its ReviewWordText); 1 for a word the book lacks.
  std::function<int(std::string_view wordText)> repeatCountOf;
};

// A log that held lines which were refused.
struct RefusedLines {
  std::string device;
  std::size_t count = 0;
  std::size_t firstLine = 0;
};

// The memory of every word the logs name: the replay of all devices' logs in time order, ties
// broken by device id and then by the order within a log. An undo takes back the last grade of
// its own log that is not taken back yet, so each log's undos are settled before the logs are
// merged; the result is the same on every machine that reads the same logs. Words are known by
// their text as the logs write it (ReviewWordText).
class ReviewStates {
 public:
  ReviewStates() = default;
  ReviewStates(std::vector<ReviewLog> logs, ReplayOptions options);
  ReviewStates(ReviewStates&&) = default;
  ReviewStates& operator=(ReviewStates&&) = default;

  // The word's memory; nothing for a word no event names.
  const fsrs::Memory* Find(std::string_view wordText) const;
  // The moment of the word's first grade not taken back (or of its starting state).
  std::optional<std::int64_t> FirstGradeOf(std::string_view wordText) const;
  std::size_t WordCount() const { return words_.size(); }
  // Every word named, with its memory, in no particular order.
  void ForEachWord(
      const std::function<void(std::string_view wordText, const fsrs::Memory&)>& visit) const;
  // Every grade in force, each word's in time order: its moment, the phase the word was in
  // before it, and whether it was Good.
  void ForEachGrade(const std::function<void(std::string_view wordText, std::int64_t atMs,
                                             ReviewPhase before, bool good)>& visit) const;

  const std::vector<RefusedLines>& Refused() const { return refused_; }
  std::size_t EventCount() const { return eventCount_; }

  // Takes in an event this device has just appended to its log (an undo takes back the last
  // grade of this device); the word's memory is replayed again where the event falls. False
  // for an undo with nothing to take back.
  bool Add(std::int64_t atMs, ReviewAct act, std::string_view wordText,
           const ReviewStart& start = {});
  // This device's last grade not taken back: the word's text and the grade's moment.
  struct OwnGrade {
    std::string_view wordText;
    std::int64_t atMs = 0;
    bool good = false;
  };
  std::optional<OwnGrade> LastOwnGrade() const;

  double Retention() const { return options_.retention; }

 private:
  struct Event {
    std::int64_t atMs = 0;
    std::uint32_t seq = 0;  // the line's place in its log
    std::uint16_t device = 0;
    ReviewAct act = ReviewAct::Good;
    bool cancelled = false;
    std::uint32_t start = 0;  // into starts_, for a Start
  };
  struct Word {
    std::string_view text;
    fsrs::Memory memory;
    std::optional<std::int64_t> firstGradeMs;
    std::vector<Event> events;  // in replay order
  };
  struct OwnEntry {
    std::uint32_t word;
    std::uint32_t seq;
  };

  // A word's text with its hash, worked out once where the text is read.
  struct Key {
    std::string_view text;
    std::size_t hash;
  };
  static Key KeyOf(std::string_view text) { return {text, std::hash<std::string_view>{}(text)}; }
  // The words by their text: open addressing over the words' numbers, probed in a row, so
  // that a look-up touches one or two slots of one array.
  class Index {
   public:
    void Reserve(std::size_t words);
    std::optional<std::uint32_t> Find(const Key& key,
                                      const std::vector<std::string_view>& texts) const;
    void Insert(const Key& key, std::uint32_t word);

   private:
    struct Slot {
      std::size_t hash = 0;
      std::uint32_t word = kEmpty;
    };
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
  };

  std::uint32_t WordIndex(const Key& key, bool keepText);
  // The memory after one more event of the word; `due` when its due time is wanted.
  fsrs::Memory Step(const Word& word, const fsrs::Memory& memory, const Event& event,
                    bool due) const;
  void Fold(Word& word) const;
  // Whether an event is the one of this device's that the entry names.
  auto IsOwn(const OwnEntry& entry) const {
    return [device = ownDevice_, seq = entry.seq](const Event& event) {
      return event.device == device && event.seq == seq;
    };
  }
  std::uint16_t DeviceIndex(const std::string& device);

  ReplayOptions options_;
  std::deque<std::string> storage_;   // the logs' bytes and rewritten words, which texts point into
  std::vector<std::string> devices_;  // sorted; an event's device is its index here
  std::vector<Word> words_;
  std::vector<std::string_view> texts_;  // each word's text, close together for the look-ups
  Index index_;
  std::vector<ReviewStart> starts_;
  std::vector<RefusedLines> refused_;
  std::size_t eventCount_ = 0;
  std::uint16_t ownDevice_ = 0;
  std::uint32_t nextOwnSeq_ = 0;
  std::vector<OwnEntry> ownGrades_;  // this device's grades in force, in log order
};

}  // namespace wordkit
