// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "tests/support/note_bytes.h"

namespace wordkit::test_support {

// The n-th word of BigNoteBytes: 語 and six digits, so that the words come in ascending order.
inline std::u16string BigBookWord(std::size_t n) {
  std::u16string word = u"語000000";
  for (std::size_t at = word.size(); n > 0 && at > 1; n /= 10) {
    word[--at] = static_cast<char16_t>(u'0' + n % 10);
  }
  return word;
}

// A saved note file of `words` words (about 80 bytes each), every one with its reading, a
// Korean meaning and a count.
inline std::string BigNoteBytes(std::size_t words) {
  std::u16string text;
  text.reserve(words * 40);
  for (std::size_t n = 0; n < words; ++n) {
    const std::u16string number = BigBookWord(n).substr(1);
    text += BigBookWord(n) + u";よみ" + number + u";" + number + u"번째 단어의 뜻입니다;" +
            static_cast<char16_t>(u'1' + n % 9) + u"\r\n";
  }
  return NoteBytes(text);
}

}  // namespace wordkit::test_support
