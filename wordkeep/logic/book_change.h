// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/word_book.h"

namespace wordkit {

// One change of a word, kept so that it can be made again on another copy of the book (the
// file as another program left it) by the same rules, and so that it can be taken back. Each
// change says what it does to the word as it finds it, so that on a copy where another program
// changed other words, or this one, it still touches only what this editor did.
struct BookChange {
  enum class Kind {
    Add,      // New word: stored, or counted once more when it is there
    Modify,   // Modify: reading and meaning replaced, counted once more; stored when absent
    Delete,   // Delete
    Restore,  // stored with its reading, meaning and count, unless the word is there
    Unadd,    // a word this editor stored goes: counted once less, and gone at a count of 1
    Recount,  // counted `count` times more (or fewer); its reading and meaning become
              // `yomigana` and `meaning` where they still are `fromYomigana` and `fromMeaning`
  };
  Kind kind = Kind::Add;
  std::u16string word;
  std::u16string yomigana;  // already in kana
  std::u16string meaning;
  std::int32_t count = 0;  // Restore: the count; Recount: how many more
  bool retext = false;     // Recount: the texts change too
  std::u16string fromYomigana;
  std::u16string fromMeaning;

  friend bool operator==(const BookChange&, const BookChange&) = default;
};

BookChange AddChange(std::u16string word, std::u16string yomigana, std::u16string meaning);
BookChange ModifyChange(std::u16string word, std::u16string yomigana, std::u16string meaning);
BookChange DeleteChange(std::u16string word);

// What one change did to the book.
struct AppliedChange {
  enum class Row { Untouched, Inserted, Changed, Removed };
  Row row = Row::Untouched;
  std::size_t position = 0;                      // of the row inserted, changed or removed
  WordOutcome outcome = WordOutcome::EmptyWord;  // Add and Modify: the book's outcome
  std::optional<BookChange> opposite;            // what takes it back; nothing when it did nothing
};

// Makes the change on the book.
AppliedChange ApplyChange(const BookChange& change, WordBook& book);

// Makes the changes on the book in their order; the changes that take them back, last first.
std::vector<BookChange> ApplyChanges(const std::vector<BookChange>& changes, WordBook& book);

// The changes that make `from` into `to`, word by word in book order: a word stored with its
// texts and count, a word deleted, a word counted and retexted to what `to` has.
std::vector<BookChange> ChangesBetween(const WordBook& from, const WordBook& to);

}  // namespace wordkit
