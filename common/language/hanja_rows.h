// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace wordkit::language {

// One kanji of the table made at build time, sorted by code point; UTF-8 texts.
struct HanjaRow {
  char32_t kanji;
  const char* readings;  // "선", "행, 항"; empty when the dictionary gives none
  const char* meanings;  // English, only where there is no reading
};

extern const HanjaRow kHanjaRows[];
extern const std::size_t kHanjaRowCount;  // 0 when built without the dictionary

}  // namespace wordkit::language
