// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wordkit {

// The most code units of a path or text that a message shows.
inline constexpr std::size_t kLongestShownText = 240;

// A path or text as a message shows it: whole up to kLongestShownText code units; longer, its
// beginning and its end (where a file's name is) around " … ", so that a message stays a few
// lines whatever it names and is laid out at once. A surrogate pair is never cut in two.
std::u16string ShownInMessage(std::u16string_view text);

}  // namespace wordkit
