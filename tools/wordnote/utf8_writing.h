// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace wordkit::wordnote {

// The most UTF-8 bytes a UTF-16 text can take, with room for a few more to go around it.
inline std::size_t MostUtf8BytesOf(std::u16string_view text) {
  return text.size() * 3 + 2;
}

// Writes the text as UTF-8 from `out` on and returns where it ended; an unpaired surrogate
// becomes U+FFFD. `out` has room for MostUtf8BytesOf(text) bytes.
char* PutUtf8(char* out, std::u16string_view text);

// One code point of a text: the unit at i, or the pair starting there (then i moves on to its
// second unit); an unpaired surrogate reads as U+FFFD.
char32_t CodePointAt(std::u16string_view text, std::size_t& i);
char* PutCodePoint(char* out, char32_t c);

}  // namespace wordkit::wordnote
