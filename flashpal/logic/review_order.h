// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/review_file.h"
#include "core/word_book.h"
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

  // The deck loads the note file at `notePath` into `entries`, one per distinct word, and
  // `order`, the file's records as positions among them. Both are read at each use and must
  // outlive the next load; the grades of the same book carry over.
  void BookLoaded(std::u16string_view notePath, const WordBook& entries,
                  const std::vector<std::uint32_t>& order);

  // The position in `order` of the word the review order brings at `now`.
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
  const WordBook* entries_ = nullptr;
  const std::vector<std::uint32_t>* order_ = nullptr;
  bool located_ = false;
  std::unique_ptr<ReviewHistory> history_;
  // Built for the review order only: the queue numbers the distinct words by their first record
  // in the file; per entry its number, and per number the first record's position.
  std::vector<std::uint32_t> numberOfEntry_;
  std::vector<std::size_t> firstPosition_;
  std::unique_ptr<ReviewQueue> queue_;
};

}  // namespace wordkit
