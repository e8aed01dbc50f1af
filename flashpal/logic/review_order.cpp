// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/review_order.h"

#include <utility>

namespace wordkit {

ReviewOrder::ReviewOrder(NoteFileAccess& files, Prompts& prompts, ReviewFileLocator locator)
    : files_(files), prompts_(prompts), locator_(std::move(locator)) {}

ReviewOrder::~ReviewOrder() = default;

void ReviewOrder::BookLoaded(std::u16string_view notePath, const WordBook& entries,
                             const std::vector<std::uint32_t>& order) {
  if (notePath != notePath_) {
    notePath_ = std::u16string(notePath);
    located_ = false;
    history_.reset();
  }
  entries_ = &entries;
  order_ = &order;
  numberOfEntry_.clear();
  firstPosition_.clear();
  queue_.reset();
}

ReviewHistory* ReviewOrder::History() {
  if (!located_) {
    located_ = true;
    if (locator_) {
      if (std::optional<ReviewFileLocation> at = locator_(notePath_)) {
        history_ = std::make_unique<ReviewHistory>(files_, prompts_, std::move(at->reviewPath),
                                                   std::move(at->bookPath));
      }
    }
  }
  if (history_) {
    history_->EnsureLoaded([this](std::u16string_view word) {
      return entries_ != nullptr && entries_->Find(word).has_value();
    });
  }
  return history_.get();
}

void ReviewOrder::BuildQueue() {
  ReviewHistory* history = History();
  std::vector<const ReviewRecord*> records;
  constexpr std::uint32_t kUnnumbered = UINT32_MAX;
  if (entries_ != nullptr && order_ != nullptr) {
    numberOfEntry_.assign(entries_->Count(), kUnnumbered);
    for (std::size_t i = 0; i < order_->size(); ++i) {
      std::uint32_t& number = numberOfEntry_[(*order_)[i]];
      if (number == kUnnumbered) {
        number = static_cast<std::uint32_t>(firstPosition_.size());
        firstPosition_.push_back(i);
        records.push_back(history != nullptr ? history->Find(entries_->At((*order_)[i]).word)
                                             : nullptr);
      }
    }
  }
  queue_ = std::make_unique<ReviewQueue>(records);
}

std::optional<std::size_t> ReviewOrder::NextPosition(std::int64_t now) {
  // A deck whose content changed without telling gets a queue of its new content, never a
  // position past its end.
  const bool stale = entries_ != nullptr && order_ != nullptr &&
                     (numberOfEntry_.size() != entries_->Count() ||
                      (!firstPosition_.empty() && firstPosition_.back() >= order_->size()));
  if (!queue_ || stale) {
    numberOfEntry_.clear();
    firstPosition_.clear();
    BuildQueue();
  }
  const std::optional<std::size_t> picked = queue_->Pick(now);
  return picked ? std::optional<std::size_t>(firstPosition_[*picked]) : std::nullopt;
}

bool ReviewOrder::Grade(std::u16string_view word, int repeatCount, ReviewGrade grade,
                        std::int64_t now) {
  ReviewHistory* history = History();
  if (history == nullptr) {
    return false;
  }
  const ReviewRecord& record = history->Grade(word, repeatCount, grade, now);
  if (queue_ && entries_ != nullptr) {
    const std::size_t entry = entries_->PositionOf(word);
    if (entry < numberOfEntry_.size()) {
      queue_->Graded(numberOfEntry_[entry], record);
    }
  }
  return true;
}

}  // namespace wordkit
