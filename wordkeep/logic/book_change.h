// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/word_book.h"

namespace wordkit {

// One press of New word, Modify or Delete, kept so that it can be made again on another copy
// of the book (the file as another program left it), by the same rules of the book.
struct BookChange {
  enum class Kind { Add, Modify, Delete };
  Kind kind = Kind::Add;
  std::u16string word;
  std::u16string yomigana;  // already in kana
  std::u16string meaning;
};

// Makes the changes on the book in their order: an added word already there counts once more,
// a modified one keeps the count the rules give it, a deleted one that is gone changes nothing.
void ApplyChanges(const std::vector<BookChange>& changes, WordBook& book);

}  // namespace wordkit
