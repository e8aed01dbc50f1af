// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/hanja_table.h"

#include <algorithm>

#include "core/utf.h"
#include "language/hanja_rows.h"

namespace wordkit::language {

bool HanjaTable::Available() const {
  return kHanjaRowCount > 0;
}

std::optional<HanjaReading> HanjaTable::Find(char32_t kanji) const {
  const HanjaRow* end = kHanjaRows + kHanjaRowCount;
  const HanjaRow* row = std::lower_bound(
      kHanjaRows, end, kanji, [](const HanjaRow& r, char32_t code) { return r.kanji < code; });
  if (row == end || row->kanji != kanji) {
    return std::nullopt;
  }
  return HanjaReading{FromUtf8(kHanjaTexts + row->readings).value_or(u""),
                      FromUtf8(kHanjaTexts + row->meanings).value_or(u"")};
}

}  // namespace wordkit::language
