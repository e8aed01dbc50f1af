// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/utf8_writing.h"

namespace wordkit::formats {

char* PutCodePoint(char* out, char32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

char32_t CodePointAt(std::u16string_view text, std::size_t& i) {
  char32_t u = text[i];
  if (!IsSurrogate(u)) {
    return u;
  }
  char32_t next = i + 1 < text.size() ? text[i + 1] : 0;
  if (u <= 0xDBFF && (next & 0xFC00) == 0xDC00) {
    ++i;
    return 0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00);
  }
  return 0xFFFD;
}

// Most fields are short runs of kana, kanji, Hangul and blanks. Each unit of the Basic
// Multilingual Plane is written without branching on its length, which would be guessed
// wrong at every change between blank and syllable; only surrogates leave this path.
char* PutUtf8(char* out, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t u = text[i];
    if (IsSurrogate(u)) [[unlikely]] {
      out = PutCodePoint(out, CodePointAt(text, i));
      continue;
    }
    out = PutPlaneUnit(out, u);
  }
  return out;
}

}  // namespace wordkit::formats
