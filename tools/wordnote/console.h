// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>

namespace wordkit::wordnote {

// The streams a command reads and writes, and the exit statuses it ends with.
struct Console {
  std::FILE* in;
  std::FILE* out;
  std::FILE* err;
};

inline constexpr int kDone = 0;
inline constexpr int kBadInput = 1;  // also a file that cannot be read or written
inline constexpr int kBadUsage = 2;

}  // namespace wordkit::wordnote
