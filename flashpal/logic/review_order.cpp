#include "flashpal/logic/review_order.h"

#include <unordered_set>
#include <utility>

namespace wordkit {

ReviewOrder::ReviewOrder(NoteFileAccess& files, Prompts& prompts, ReviewFileLocator locator)
    : files_(files), prompts_(prompts), locator_(std::move(locator)) {}

ReviewOrder::~ReviewOrder() = default;

void ReviewOrder::BookLoaded(std::u16string_view notePath,
                             const std::vector<std::u16string>& words) {
  if (notePath != notePath_) {
    notePath_ = std::u16string(notePath);
    located_ = false;
    history_.reset();
  }
  words_ = &words;
  distinctIndex_.clear();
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
    std::unordered_set<std::u16string_view> inBook;
    history_->EnsureLoaded([this, &inBook](std::u16string_view word) {
      if (inBook.empty() && words_ != nullptr) {
        inBook.insert(words_->begin(), words_->end());
      }
      return inBook.contains(word);
    });
  }
  return history_.get();
}

void ReviewOrder::BuildQueue() {
  ReviewHistory* history = History();
  // The distinct words in book order, numbered for the queue.
  std::unordered_map<std::u16string_view, std::size_t> numbers;
  std::vector<const ReviewRecord*> records;
  if (words_ != nullptr) {
    numbers.reserve(words_->size());
    for (std::size_t i = 0; i < words_->size(); ++i) {
      const std::u16string& word = (*words_)[i];
      if (numbers.try_emplace(word, firstPosition_.size()).second) {
        firstPosition_.push_back(i);
        records.push_back(history != nullptr ? history->Find(word) : nullptr);
      }
    }
  }
  distinctIndex_ = std::move(numbers);
  queue_ = std::make_unique<ReviewQueue>(records);
}

std::optional<std::size_t> ReviewOrder::NextPosition(std::int64_t now) {
  if (!queue_) {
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
  if (queue_) {
    if (auto found = distinctIndex_.find(word); found != distinctIndex_.end()) {
      queue_->Graded(found->second, record);
    }
  }
  return true;
}

}  // namespace wordkit
