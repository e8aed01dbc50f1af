// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordnote/utf8_writing.h"

namespace wordkit::wordnote {
namespace {

bool IsSurrogate(char32_t u) {
  return u - 0xD800 < 0x800;
}

}  // namespace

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
    bool two = u >= 0x80, three = u >= 0x800;
    out[0] = static_cast<char>(three ? 0xE0 | u >> 12 : two ? 0xC0 | u >> 6 : u);
    out[1] = static_cast<char>(three ? 0x80 | (u >> 6 & 0x3F) : 0x80 | (u & 0x3F));
    out[2] = static_cast<char>(0x80 | (u & 0x3F));
    out += 1 + static_cast<int>(two) + static_cast<int>(three);
  }
  return out;
}

}  // namespace wordkit::wordnote
