// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/word_book.h"
#include "core/word_entry.h"

namespace wordkit {

// One version of a book in a merge, and when its file was last changed.
struct MergeSide {
  const WordBook& book;
  std::int64_t modifiedNs = 0;
};

// A word the two sides changed each in its own way. The merged book holds the newer side's
// reading and meaning; the other side's are kept here, so that the user can see what lost.
struct MergeConflict {
  std::u16string word;
  std::u16string yomigana;  // what the merged book holds
  std::u16string meaning;
  // The other side deleted the word this one changed: the change is kept, nothing is lost.
  bool otherDeleted = false;
  std::u16string lostYomigana;  // the other side's, unless it deleted the word
  std::u16string lostMeaning;

  friend bool operator==(const MergeConflict&, const MergeConflict&) = default;
};

struct BookMerge {
  WordBook book;
  std::vector<MergeConflict> conflicts;  // in book order
};

// The three-way merge of two versions of a book, word by word, over `base`, the last version
// both came from (nullptr when none is known):
// - a word changed on one side only takes that change; deleted on one side and unchanged on the
//   other, it is deleted; added on either side, it is added;
// - changed on both sides, each its own way: the newer side's reading and meaning win (on equal
//   times `ours`), the other's go into the conflicts; deleted on one side and changed on the
//   other, the change is kept (a conflict too);
// - repeat counts add up what each side added to the base's count (a word missing from the
//   base counts from 0), within the 32-bit range;
// - without a base, every word of either side is kept; a word on both sides takes the newer
//   side's reading and meaning and the larger count.
// Linear in the words of the three books.
BookMerge MergeBooks(const WordBook* base, MergeSide ours, MergeSide theirs);

// What a merge did to the book it merged into, for the user.
struct BookMergeReport {
  std::vector<WordEntry> added;    // words the book did not have
  std::vector<WordEntry> changed;  // words another side changed (count included), as merged
  std::vector<MergeConflict> changedBothWays;
  std::vector<WordEntry> deleted;  // words the book had, as it had them

  bool Empty() const {
    return added.empty() && changed.empty() && changedBothWays.empty() && deleted.empty();
  }
};

struct CopiesMerge {
  WordBook book;
  BookMergeReport report;
};

// Merges the copies into `ours` one after the other, the oldest first, each over the same base
// (each copy and `ours` came from it apart); the report tells what changed in `ours`.
CopiesMerge MergeCopies(const WordBook* base, MergeSide ours, std::span<const MergeSide> copies);

// Whether `book` already holds everything of `copy`: each of its words with the same reading
// and meaning and at least its count (a copy merged before, or one that changed nothing).
bool BookHolds(const WordBook& book, const WordBook& copy);

}  // namespace wordkit
