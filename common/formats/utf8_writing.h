// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace wordkit::formats {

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

inline bool IsSurrogate(char32_t u) {
  return u - 0xD800 < 0x800;
}

// One unit of the Basic Multilingual Plane that is no surrogate, written without branching on
// its length, which would be guessed wrong at every change between blank and syllable. Always
// stores three bytes and returns the end of the ones that count.
inline char* PutPlaneUnit(char* out, char32_t u) {
  bool two = u >= 0x80, three = u >= 0x800;
  out[0] = static_cast<char>(three ? 0xE0 | u >> 12 : two ? 0xC0 | u >> 6 : u);
  out[1] = static_cast<char>(three ? 0x80 | (u >> 6 & 0x3F) : 0x80 | (u & 0x3F));
  out[2] = static_cast<char>(0x80 | (u & 0x3F));
  return out + 1 + static_cast<int>(two) + static_cast<int>(three);
}

}  // namespace wordkit::formats
