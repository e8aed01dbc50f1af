// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace wordkit {

// A signed decimal integer with optional blanks (spaces, tabs) around it, within 32 bits; nothing
// for any other text.
std::optional<std::int32_t> ParseInteger(std::u16string_view text);

}  // namespace wordkit
