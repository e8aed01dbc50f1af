// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/integer_text.h"

namespace wordkit {

inline constexpr std::u16string_view kEnterIntegerMessage = u"Please enter an integer.";

// "Please enter an integer between <low> and <high>."
std::u16string IntegerRangeMessage(std::int32_t low, std::int32_t high);

// A dialog field's check: the value, or the message to show while the dialog stays open.
struct IntegerEntry {
  std::optional<std::int32_t> value;
  std::u16string message;  // empty when value is set
};

IntegerEntry CheckIntegerEntry(std::u16string_view text, std::int32_t low, std::int32_t high);

}  // namespace wordkit
