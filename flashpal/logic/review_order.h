#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/review_file.h"
#include "flashpal/logic/review_history.h"
#include "flashpal/logic/review_queue.h"
#include "seams/note_file_access.h"
#include "seams/prompts.h"

namespace wordkit {

// Where the grades of the note file at a path are kept; nothing when they cannot be kept.
using ReviewFileLocator =
    std::function<std::optional<ReviewFileLocation>(std::u16string_view notePath)>;

// The learner's grades of the deck's words and the review order that follows from them. It
// touches no file until a word is graded or the review order is asked for, so the book and
// random orders run as they always have.
class ReviewOrder {
 public:
  ReviewOrder(NoteFileAccess& files, Prompts& prompts, ReviewFileLocator locator);
  ~ReviewOrder();

  // The deck has loaded the note file at `notePath` into `words` (book order, duplicates
  // allowed). The grades of the same book carry over; `words` must outlive the next load.
  void BookLoaded(std::u16string_view notePath, const std::vector<std::u16string>& words);

  // The position in `words` of the word the review order brings at `now`.
  std::optional<std::size_t> NextPosition(std::int64_t now);
  // Records a grade of the word; false when there is nowhere to keep it.
  bool Grade(std::u16string_view word, int repeatCount, ReviewGrade grade, std::int64_t now);

  // The history of the book loaded last, read on first use; null when it cannot be kept.
  ReviewHistory* History();

 private:
  void BuildQueue();

  NoteFileAccess& files_;
  Prompts& prompts_;
  ReviewFileLocator locator_;
  std::u16string notePath_;
  const std::vector<std::u16string>* words_ = nullptr;
  bool located_ = false;
  std::unique_ptr<ReviewHistory> history_;
  // Built for the review order only: each distinct word's first position and queue number.
  std::unordered_map<std::u16string_view, std::size_t> distinctIndex_;
  std::vector<std::size_t> firstPosition_;
  std::unique_ptr<ReviewQueue> queue_;
};

}  // namespace wordkit
