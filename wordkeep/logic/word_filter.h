// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/word_book.h"

namespace wordkit {

// The words of a book that a text typed into the list's filter finds: those whose word,
// reading or meaning holds it, Latin letters matched in either case; a text with Hangul also
// finds the words whose word or reading holds its kana (하나 finds はな). The empty text
// finds every word.
class WordFilter {
 public:
  // The text from now on.
  void SetText(std::u16string_view text);
  const std::u16string& Text() const { return text_; }
  bool Active() const { return !text_.empty(); }
  bool Matches(const WordEntryView& entry) const;

  // The positions in the book of the words the text finds, in book order: the whole book
  // searched, or, where the text holds the text it had when `previous` was found, only those
  // words looked at again.
  std::vector<std::uint32_t> Find(const WordBook& book) const;
  std::vector<std::uint32_t> Narrow(const WordBook& book,
                                    const std::vector<std::uint32_t>& previous) const;
  // Whether every word the text finds is among those found for `before`.
  bool Narrows(std::u16string_view before) const;
  // Find, or Narrow where that is sooner done: `found` are the words found for `before`.
  std::vector<std::uint32_t> FindAfter(const WordBook& book, std::u16string_view before,
                                       const std::vector<std::uint32_t>& found) const;

 private:
  void FindInBlocks(const WordBook& book, std::size_t first, std::size_t end,
                    std::vector<std::uint32_t>& found) const;

  std::u16string text_;  // Latin capitals made small
  std::u16string kana_;  // the kana of its Hangul; empty when it has none
};

}  // namespace wordkit
