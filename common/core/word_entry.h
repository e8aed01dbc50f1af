// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wordkit {

// One word of a word book: the word is the key, the rest is what it stands for.
struct WordEntry {
  std::u16string word;
  std::u16string yomigana;
  std::u16string meaning;
  std::int32_t repeatCount = 0;

  friend bool operator==(const WordEntry&, const WordEntry&) = default;
};

// A word's texts as they are kept elsewhere (a book, a file being read): valid only as long as
// what they point into stays unchanged.
struct WordEntryView {
  std::u16string_view word;
  std::u16string_view yomigana;
  std::u16string_view meaning;
  std::int32_t repeatCount = 0;

  WordEntryView() = default;
  WordEntryView(std::u16string_view w, std::u16string_view y, std::u16string_view m,
                std::int32_t count)
      : word(w), yomigana(y), meaning(m), repeatCount(count) {}
  // NOLINTNEXTLINE(google-explicit-constructor): an entry is read as a view of itself
  WordEntryView(const WordEntry& e)
      : word(e.word), yomigana(e.yomigana), meaning(e.meaning), repeatCount(e.repeatCount) {}

  WordEntry ToEntry() const {
    return WordEntry{std::u16string(word), std::u16string(yomigana), std::u16string(meaning),
                     repeatCount};
  }

  friend bool operator==(const WordEntryView&, const WordEntryView&) = default;
};

}  // namespace wordkit
