// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace wordkit::formats {

enum class CountProblem { NotWhole, OutOfRange };

// A count is an optional sign and decimal digits, blanks around it allowed; empty means 1.
std::variant<std::int32_t, CountProblem> ParseCount(std::u16string_view field);

// What the user is told of a count field that is not one; `firstLine` adds a hint for a
// header line read as a row.
std::string CountProblemText(CountProblem problem, std::u16string_view field, bool firstLine);

}  // namespace wordkit::formats
