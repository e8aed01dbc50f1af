// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/integer_entry.h"

#include "core/integer_text.h"

namespace wordkit {
namespace {

std::u16string Decimal(std::int32_t value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

}  // namespace

std::u16string IntegerRangeMessage(std::int32_t low, std::int32_t high) {
  return u"Please enter an integer between " + Decimal(low) + u" and " + Decimal(high) + u".";
}

IntegerEntry CheckIntegerEntry(std::u16string_view text, std::int32_t low, std::int32_t high) {
  const std::optional<std::int32_t> value = ParseInteger(text);
  if (!value) {
    return {std::nullopt, std::u16string(kEnterIntegerMessage)};
  }
  if (*value < low || *value > high) {
    return {std::nullopt, IntegerRangeMessage(low, high)};
  }
  return {value, {}};
}

}  // namespace wordkit
