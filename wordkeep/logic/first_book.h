// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "seams/prompts.h"

namespace wordkit {

// The open dialog at start-up when no file was named (as the desktop menu starts the editor):
// in the folder of the most recently used book, or, before there is one, in the companion's
// folder with its notebook.note offered, so that a new user's first book is the one the
// companion shows.
FileDialogRequest FirstBookRequest(const std::vector<std::u16string>& recentBooks,
                                   std::u16string_view companionFolder);

}  // namespace wordkit
