// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace wordkit::wordnote {

struct Console {
  std::FILE* in;
  std::FILE* out;
  std::FILE* err;
};

inline constexpr int kDone = 0;
inline constexpr int kBadInput = 1;  // also a file that cannot be read or written
inline constexpr int kBadUsage = 2;

// Runs the command the arguments (after the program name) ask for; returns the exit status.
int RunWordnote(const std::vector<std::string_view>& args, const Console& console);

}  // namespace wordkit::wordnote
