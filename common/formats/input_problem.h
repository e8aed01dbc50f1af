// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace wordkit::formats {

// What is wrong with an input text, and on which line (1-based) it is.
struct InputProblem {
  enum class Cause {
    Other,
    Semicolon,  // a field holds ';', which another SemicolonPolicy would take
  };
  std::size_t line = 0;
  std::string what;
  Cause cause = Cause::Other;
};

}  // namespace wordkit::formats
