// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hanja_text.h"

namespace wordkit {

std::u16string HanjaParts(std::u16string_view word, const HanjaFinder& find) {
  std::u16string parts;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char32_t code = word[i];
    std::size_t length = 1;
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < word.size() && word[i + 1] >= 0xDC00 &&
        word[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (word[i + 1] - 0xDC00);
      length = 2;
    }
    std::optional<HanjaReading> reading = find(code);
    if (reading) {
      parts += parts.empty() ? u"" : u" · ";
      parts += word.substr(i, length);
      parts +=
          reading->readings.empty() ? u" (" + reading->meanings + u")" : u" " + reading->readings;
    }
    i += length - 1;
  }
  return parts;
}

std::u16string HanjaPrompt(std::u16string_view word, const HanjaFinder& find) {
  std::u16string parts = HanjaParts(word, find);
  return parts.empty() ? parts : std::u16string(word) + u" — " + parts;
}

}  // namespace wordkit
