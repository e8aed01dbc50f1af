// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wordkit::formats {

// The first index from `from` on whose unit is a, b or c, or the text's size: eight units at
// a time where the processor allows.
std::size_t FindFirstOf(std::u16string_view text, std::size_t from, char16_t a, char16_t b,
                        char16_t c);

// Whether the text holds a NUL or any surrogate.
bool HoldsNulOrSurrogate(std::u16string_view text);

// Whether the eight units from `at` on hold one of tab, LF, CR, '"' and ',' or a surrogate:
// the units a table field cannot take as they are. `at` + 8 lies within the text.
inline bool EightPlainUnits(const char16_t* at) {
#if defined(__SSE2__)
  const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  auto is = [&](char16_t u) {
    return _mm_cmpeq_epi16(units, _mm_set1_epi16(static_cast<short>(u)));
  };
  __m128i hit = _mm_or_si128(_mm_or_si128(is(u'\t'), is(u'\n')), _mm_or_si128(is(u'\r'), is(u'"')));
  hit = _mm_or_si128(hit, is(u','));
  hit = _mm_or_si128(
      hit, _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xF800))),
                           _mm_set1_epi16(static_cast<short>(0xD800))));
  return _mm_movemask_epi8(hit) == 0;
#else
  for (int i = 0; i < 8; ++i) {
    char16_t u = at[i];
    if (u == u'\t' || u == u'\n' || u == u'\r' || u == u'"' || u == u',' ||
        (u & 0xF800) == 0xD800) {
      return false;
    }
  }
  return true;
#endif
}

}  // namespace wordkit::formats
