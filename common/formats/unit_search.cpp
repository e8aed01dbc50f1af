// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/unit_search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wordkit::formats {

std::size_t FindFirstOf(std::u16string_view text, std::size_t from, char16_t a, char16_t b,
                        char16_t c) {
  std::size_t i = from;
  const std::size_t n = text.size();
#if defined(__SSE2__)
  const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
  const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
  const __m128i wantC = _mm_set1_epi16(static_cast<short>(c));
  for (; i + 8 <= n; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, wantA), _mm_cmpeq_epi16(units, wantB)),
                     _mm_cmpeq_epi16(units, wantC));
    const int mask = _mm_movemask_epi8(hit);
    if (mask != 0) {
      return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
    }
  }
#endif
  for (; i < n; ++i) {
    const char16_t u = text[i];
    if (u == a || u == b || u == c) {
      return i;
    }
  }
  return n;
}

bool HoldsNulOrSurrogate(std::u16string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i surrogateBits = _mm_set1_epi16(static_cast<short>(0xF800));
  const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
  __m128i found = zero;
  for (; i + 8 <= n; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    found = _mm_or_si128(found, _mm_cmpeq_epi16(units, zero));
    found = _mm_or_si128(found, _mm_cmpeq_epi16(_mm_and_si128(units, surrogateBits), surrogate));
  }
  if (_mm_movemask_epi8(found) != 0) {
    return true;
  }
#endif
  bool any = false;
  for (; i < n; ++i) {
    any |= (text[i] == 0) | ((text[i] & 0xF800) == 0xD800);
  }
  return any;
}

}  // namespace wordkit::formats
