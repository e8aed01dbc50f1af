// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/status_texts.h"

namespace wordkit {
namespace {

std::u16string Decimal(std::size_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string DecimalText(std::size_t value) {
  return Decimal(value);
}

std::u16string SelectedWordStatus(std::size_t position) {
  return u"지금 선택한 단어는 " + Decimal(position) + u"번째 단어";
}

std::u16string WordCountStatus(std::size_t count) {
  return u"단어장의 단어수 : " + Decimal(count) + u"단어";
}

std::u16string FilteredStatus(std::size_t shown) {
  return u"찾기: " + Decimal(shown) + u"단어가 보입니다";
}

}  // namespace wordkit
