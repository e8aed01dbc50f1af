// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace wordkit::language {

// One kanji of the table made at build time, sorted by code point. Its texts are offsets of
// NUL-ended UTF-8 texts in kHanjaTexts.
struct HanjaRow {
  char32_t kanji;
  std::uint32_t readings;  // "선", "행, 항"; empty when the dictionary gives none
  std::uint32_t meanings;  // English, only where there is no reading
};

extern const char kHanjaTexts[];
extern const HanjaRow kHanjaRows[];
extern const std::size_t kHanjaRowCount;  // 0 when built without the dictionary

}  // namespace wordkit::language
