// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/review/review_queue.h"

#include <algorithm>

namespace wordkit {
namespace {

// Far enough into the next day whatever the clock change on the way (23 to 25 hours).
constexpr std::int64_t kIntoNextDayMs = 30LL * 60 * 60 * 1000;

}  // namespace

// Sorts the words by phase: learning and relearning words go to steps_, review words to waiting_,
// even those already due, which Next moves on to the pool. New words are in neither; FirstNewWord
// finds them by walking the slots. The memories are read here and not kept, so their pointers need
// not outlive the call.
ReviewQueue::ReviewQueue(const std::vector<QueueWord>& words, int dailyNewWords,
                         std::function<std::int64_t(std::int64_t)> dayStartOf)
    : slots_(words.size()), dailyNew_(dailyNewWords), dayStartOf_(std::move(dayStartOf)) {
  std::vector<std::pair<std::int64_t, std::size_t>> steps;
  std::vector<std::pair<std::int64_t, std::size_t>> waiting;
  for (std::size_t i = 0; i < words.size(); ++i) {
    Slot& slot = slots_[i];
    slot.poolPlace = kNotInPool;
    slot.gradedFirstMs = words[i].firstGradeMs.value_or(kNever);
    if (const fsrs::Memory* memory = words[i].memory) {
      slot.phase = memory->phase;
      slot.dueMs = memory->dueMs;
      slot.lastMs = memory->lastMs;
      // A stability of 0 would divide by zero; the 0 used instead makes the word's lateness 0,
      // which still beats the -1 that the searches start from.
      slot.perStability = memory->stability > 0 ? 1.0 / memory->stability : 0.0;
    }
    if (slot.phase == ReviewPhase::Learning || slot.phase == ReviewPhase::Relearning) {
      steps.emplace_back(slot.dueMs, i);
    } else if (slot.phase == ReviewPhase::Review) {
      waiting.emplace_back(slot.dueMs, i);
    }
  }
  // Put into the ordered sets in their order, each at the end: linear after one sort.
  std::sort(steps.begin(), steps.end());
  std::sort(waiting.begin(), waiting.end());
  for (const auto& entry : steps) {
    steps_.emplace_hint(steps_.end(), entry);
  }
  for (const auto& entry : waiting) {
    waiting_.emplace_hint(waiting_.end(), entry);
  }
  // A word is in the pool at most once, so this room is enough for good and Next never has to grow
  // it.
  duePool_.reserve(words.size());
}

double ReviewQueue::Lateness(const Slot& slot, std::int64_t nowMs) const {
  if (slot.phase == ReviewPhase::New) {
    return std::numeric_limits<double>::infinity();  // shown, never graded: recall 0
  }
  // Milliseconds over stability, good only for comparing: stability 10 last graded 5 days ago
  // gives 43,200,000, stability 2 graded 2 days ago gives 86,400,000, so the second word comes
  // first.
  return static_cast<double>(nowMs - slot.lastMs) * slot.perStability;
}

std::optional<Pick> ReviewQueue::Next(std::int64_t nowMs) {
  TurnDay(nowMs);
  std::optional<Pick> pick;
  for (const auto& [due, word] : steps_) {
    if (due > nowMs) {
      break;
    }
    // A step word shown but not graded keeps its place in the set; passing over it while it rests
    // gives a later due one its turn.
    if (slots_[word].restUntilMs <= nowMs) {
      pick = Pick{word, ShowReason::Step};
      break;
    }
  }
  if (!pick) {
    while (!waiting_.empty() && waiting_.begin()->first <= nowMs) {
      // From here until Remove the word is in the pool alone, and poolPlace says so; the set is
      // ordered by due, so the loop stops at the first word not yet due.
      const std::size_t word = waiting_.begin()->second;
      waiting_.erase(waiting_.begin());
      slots_[word].poolPlace = duePool_.size();
      duePool_.push_back(word);
    }
    double latest = -1.0;
    for (const std::size_t word : duePool_) {
      const Slot& slot = slots_[word];
      if (slot.restUntilMs > nowMs) {
        continue;
      }
      // Recall falls as (now - last) / stability grows: the largest is the least recalled.
      if (const double lateness = Lateness(slot, nowMs); lateness > latest) {
        latest = lateness;
        pick = Pick{word, ShowReason::Due};
      }
    }
  }
  if (!pick && newToday_ < dailyNew_) {
    if (const std::optional<std::size_t> word = FirstNewWord()) {
      // Setting introducedMs keeps FirstNewWord from offering the word again and makes CountsToday
      // count it, so newToday_ has to rise with it.
      slots_[*word].introducedMs = nowMs;
      ++newToday_;
      pick = Pick{*word, ShowReason::New};
    }
  }
  if (!pick) {
    if (const std::optional<std::size_t> word = AheadWord(nowMs)) {
      pick = Pick{*word, ShowReason::Ahead};
    }
  }
  if (pick) {
    Shown(pick->word, nowMs);
  }
  return pick;
}

std::optional<std::size_t> ReviewQueue::FirstNewWord() {
  // Words passed here are not looked at again, which keeps the walk short over many picks; Updated
  // moves nextNew_ back when a word turns new again.
  while (nextNew_ < slots_.size() &&
         (slots_[nextNew_].phase != ReviewPhase::New || slots_[nextNew_].introducedMs != kNever)) {
    ++nextNew_;
  }
  if (nextNew_ == slots_.size()) {
    return std::nullopt;
  }
  return nextNew_;
}

std::optional<std::size_t> ReviewQueue::AheadWord(std::int64_t nowMs) const {
  std::optional<std::size_t> fresh;  // not shown lately: the lowest recall
  double latest = -1.0;
  std::optional<std::size_t> stale;  // else the one shown longest ago
  std::int64_t oldestShown = std::numeric_limits<std::int64_t>::max();
  bool justShownCounts = false;
  for (std::size_t word = 0; word < slots_.size(); ++word) {
    const Slot& slot = slots_[word];
    // Words not yet introduced stay out, or looking ahead would get round the daily limit.
    if (slot.phase == ReviewPhase::New && slot.introducedMs == kNever) {
      continue;
    }
    if (justShown_ == word) {
      justShownCounts = true;
      continue;
    }
    if (slot.shownMs == kNever || slot.shownMs <= nowMs - kAheadRestMs) {
      // Of words alike (never graded: no recall at all), the one shown longest ago.
      const double lateness = Lateness(slot, nowMs);
      // Words shown but never graded all have infinite lateness, so they tie and the older showing
      // decides. A word never shown has kNever, the smallest value, and wins a tie.
      if (lateness > latest ||
          (fresh && lateness == latest && slot.shownMs < slots_[*fresh].shownMs)) {
        latest = lateness;
        fresh = word;
      }
    } else if (slot.shownMs < oldestShown) {
      oldestShown = slot.shownMs;
      stale = word;
    }
  }
  if (fresh) {
    return fresh;
  }
  if (stale) {
    return stale;
  }
  // The word just shown comes back only when the loop met it and found no other candidate, as in a
  // book with one graded word.
  return justShownCounts ? justShown_ : std::nullopt;
}

void ReviewQueue::Shown(std::size_t word, std::int64_t nowMs) {
  Slot& slot = slots_[word];
  slot.shownMs = nowMs;
  slot.restUntilMs = nowMs + kShownRestMs;
  justShown_ = word;
}

void ReviewQueue::Remove(std::size_t word) {
  Slot& slot = slots_[word];
  if (slot.phase == ReviewPhase::Learning || slot.phase == ReviewPhase::Relearning) {
    // The entry is found by its due time, so the slot must still hold the phase and dueMs it was
    // placed with.
    steps_.erase({slot.dueMs, word});
  } else if (slot.phase == ReviewPhase::Review) {
    if (slot.poolPlace != kNotInPool) {
      // The last word fills the gap, so removal takes constant time: [4, 7, 9] without 4 becomes
      // [9, 7]. When the word is itself the last, its place is written once more and then cleared
      // below, so kNotInPool has to be set last.
      const std::size_t moved = duePool_.back();
      duePool_[slot.poolPlace] = moved;
      slots_[moved].poolPlace = slot.poolPlace;
      duePool_.pop_back();
      slot.poolPlace = kNotInPool;
    } else {
      waiting_.erase({slot.dueMs, word});
    }
  }
}

void ReviewQueue::Place(std::size_t word) {
  const Slot& slot = slots_[word];
  if (slot.phase == ReviewPhase::Learning || slot.phase == ReviewPhase::Relearning) {
    steps_.emplace(slot.dueMs, word);
  } else if (slot.phase == ReviewPhase::Review) {
    // A review word goes here even when it is due already; the next pick that gets as far as the
    // pool moves it there.
    waiting_.emplace(slot.dueMs, word);
  }
}

void ReviewQueue::Updated(std::size_t word, const QueueWord& now, std::int64_t nowMs) {
  // The day is settled first, so that both CountsToday calls below measure against the same day as
  // newToday_.
  TurnDay(nowMs);
  Remove(word);
  Slot& slot = slots_[word];
  const bool counted = CountsToday(slot);
  if (now.memory != nullptr) {
    slot.phase = now.memory->phase;
    slot.dueMs = now.memory->dueMs;
    slot.lastMs = now.memory->lastMs;
    slot.perStability = now.memory->stability > 0 ? 1.0 / now.memory->stability : 0.0;
  } else {
    slot.phase = ReviewPhase::New;
    // The word can be offered as new again only if this run has not introduced it; otherwise its
    // introducedMs stays and only AheadWord brings it.
    nextNew_ = std::min(nextNew_, word);
  }
  slot.gradedFirstMs = now.firstGradeMs.value_or(kNever);
  slot.restUntilMs = kNever;  // from now on its due tells when it comes
  // Only a change in the word's standing moves the count: a word introduced today and now graded
  // gives 1 - 1 = 0, a first grade today without an introduction adds 1, and taking that grade
  // back subtracts it.
  newToday_ += (CountsToday(slot) ? 1 : 0) - (counted ? 1 : 0);
  Place(word);
}

bool ReviewQueue::CountsToday(const Slot& slot) const {
  // The earlier of the two moments decides, so a word introduced yesterday and first graded today
  // belongs to yesterday. kNever is the smallest value and would win the minimum, so it is swapped
  // for the largest, which lies in no day.
  const std::int64_t entered = std::min(
      slot.gradedFirstMs == kNever ? std::numeric_limits<std::int64_t>::max() : slot.gradedFirstMs,
      slot.introducedMs == kNever ? std::numeric_limits<std::int64_t>::max() : slot.introducedMs);
  return entered >= dayStart_ && entered < dayEnd_;
}

void ReviewQueue::TurnDay(std::int64_t nowMs) {
  if (nowMs >= dayStart_ && nowMs < dayEnd_) {
    return;
  }
  dayStart_ = dayStartOf_(nowMs);
  // With a turn at 04:00, 30 hours on is about 10:00 of the next day, whose start is this day's
  // end.
  dayEnd_ = dayStartOf_(dayStart_ + kIntoNextDayMs);
  newToday_ = 0;
  for (const Slot& slot : slots_) {
    newToday_ += CountsToday(slot) ? 1 : 0;
  }
}

int ReviewQueue::NewToday(std::int64_t nowMs) {
  TurnDay(nowMs);
  return newToday_;
}

ShowReason ReviewQueue::ReasonNow(std::size_t word, std::int64_t nowMs) const {
  const Slot& slot = slots_[word];
  switch (slot.phase) {
    case ReviewPhase::New:
      return ShowReason::New;
    case ReviewPhase::Learning:
    case ReviewPhase::Relearning:
      return slot.dueMs <= nowMs ? ShowReason::Step : ShowReason::Ahead;
    case ReviewPhase::Review:
      break;
  }
  return slot.dueMs <= nowMs ? ShowReason::Due : ShowReason::Ahead;
}

std::optional<ReviewQueue::Run> ReviewQueue::RunOf(std::size_t word) const {
  const Slot& slot = slots_[word];
  if (slot.shownMs == kNever && slot.introducedMs == kNever) {
    return std::nullopt;
  }
  return Run{slot.shownMs, slot.restUntilMs, slot.introducedMs, justShown_ == word};
}

void ReviewQueue::Resume(std::size_t word, const Run& run) {
  Slot& slot = slots_[word];
  slot.shownMs = run.shownMs;
  slot.restUntilMs = run.restUntilMs;
  slot.introducedMs = run.introducedMs;
  if (run.justShown) {
    justShown_ = word;
  }
  dayStart_ = dayEnd_ = kNever;  // today's new words counted again at the next look
}

}  // namespace wordkit
