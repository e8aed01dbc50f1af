// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/shown_text.h"

namespace wordkit {
namespace {

bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string ShownInMessage(std::u16string_view text) {
  if (text.size() <= kLongestShownText) {
    return std::u16string(text);
  }
  constexpr std::u16string_view kGap = u" … ";
  std::size_t head = (kLongestShownText - kGap.size()) / 2;
  std::size_t tail = kLongestShownText - kGap.size() - head;
  if (IsLowSurrogate(text[head])) {
    --head;  // the pair stays whole, on the side it ends
  }
  std::size_t tailStart = text.size() - tail;
  if (IsLowSurrogate(text[tailStart])) {
    ++tailStart;
  }
  std::u16string shown(text.substr(0, head));
  shown += kGap;
  shown += text.substr(tailStart);
  return shown;
}

}  // namespace wordkit
