// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/review_queue.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace wordkit {

ReviewQueue::ReviewQueue(const std::vector<const ReviewRecord*>& records)
    : entries_(records.size()) {
  // Put into the ordered sets in their order, each insertion at the end: a book of graded
  // words is queued in linear time after one sort.
  std::vector<std::pair<std::int64_t, std::size_t>> ready;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i] != nullptr) {
      Entry& entry = entries_[i];
      entry.inPlay = true;
      entry.readyAt = records[i]->dueAt;
      entry.learning = records[i]->repetitions == 0;
      learning_ += entry.learning ? 1u : 0u;
      ready.emplace_back(entry.readyAt, i);
    }
  }
  std::sort(ready.begin(), ready.end());
  for (const auto& [readyAt, index] : ready) {
    byReady_.emplace_hint(byReady_.end(), readyAt, index);
    byShown_.emplace_hint(byShown_.end(), 0, readyAt, index);
  }
}

void ReviewQueue::Track(std::size_t index, std::int64_t readyAt, bool learning) {
  Entry& entry = entries_[index];
  entry.inPlay = true;
  entry.readyAt = readyAt;
  entry.learning = learning;
  learning_ += learning ? 1u : 0u;
  byReady_.emplace(readyAt, index);
  byShown_.emplace(entry.shownSeq, readyAt, index);
}

void ReviewQueue::SetReady(std::size_t index, std::int64_t readyAt) {
  Entry& entry = entries_[index];
  byReady_.erase({entry.readyAt, index});
  byShown_.erase({entry.shownSeq, entry.readyAt, index});
  entry.readyAt = readyAt;
  byReady_.emplace(readyAt, index);
  byShown_.emplace(entry.shownSeq, readyAt, index);
}

void ReviewQueue::MarkShown(std::size_t index, std::int64_t now) {
  Entry& entry = entries_[index];
  byShown_.erase({entry.shownSeq, entry.readyAt, index});
  entry.shownSeq = ++shownSeq_;
  byShown_.emplace(entry.shownSeq, entry.readyAt, index);
  SetReady(index, std::max(entry.readyAt, now + kShownRestSeconds));
}

std::optional<std::size_t> ReviewQueue::NextNewWord() {
  while (nextNew_ < entries_.size() && entries_[nextNew_].inPlay) {
    ++nextNew_;
  }
  if (nextNew_ == entries_.size()) {
    return std::nullopt;
  }
  return nextNew_;
}

std::optional<std::size_t> ReviewQueue::Pick(std::int64_t now) {
  std::optional<std::size_t> chosen;
  if (!byReady_.empty() && byReady_.begin()->first <= now) {
    chosen = byReady_.begin()->second;
  } else if (std::optional<std::size_t> fresh = NextNewWord();
             fresh && learning_ < kNewWordsAtATime) {
    Track(*fresh, now, true);
    chosen = fresh;
  } else if (!byShown_.empty()) {
    chosen = std::get<2>(*byShown_.begin());
  }
  if (chosen) {
    MarkShown(*chosen, now);
  }
  return chosen;
}

void ReviewQueue::Graded(std::size_t index, const ReviewRecord& record) {
  Entry& entry = entries_[index];
  const bool learning = record.repetitions == 0;
  if (!entry.inPlay) {
    Track(index, record.dueAt, learning);
    return;
  }
  learning_ -= entry.learning ? 1u : 0u;
  entry.learning = learning;
  learning_ += learning ? 1u : 0u;
  SetReady(index, record.dueAt);
}

}  // namespace wordkit
