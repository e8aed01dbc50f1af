#pragma once

#include <cstdint>
#include <string>

namespace wordkit {

// One word of a word book: the word is the key, the rest is what it stands for.
struct WordEntry {
  std::u16string word;
  std::u16string yomigana;
  std::u16string meaning;
  std::int32_t repeatCount = 0;

  friend bool operator==(const WordEntry&, const WordEntry&) = default;
};

}  // namespace wordkit
