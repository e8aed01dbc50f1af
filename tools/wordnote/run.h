// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "wordnote/console.h"

namespace wordkit::wordnote {

// Runs the command the arguments (after the program name) ask for; returns the exit status.
int RunWordnote(const std::vector<std::string_view>& args, const Console& console);

}  // namespace wordkit::wordnote
