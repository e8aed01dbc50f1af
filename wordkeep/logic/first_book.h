// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "seams/prompts.h"

namespace wordkit {

// The open dialog at start-up when no file was named (as the desktop menu starts the editor):
// in the folder of the most recently used book; before there is one, the companion's
// notebook.note offered where it is (`companionBook`, empty when it does not exist), so that a
// new user's first book is the one the companion shows; and without it, in the user's documents
// folder with no name, its caption saying what to do.
FileDialogRequest FirstBookRequest(const std::vector<std::u16string>& recentBooks,
                                   std::u16string_view companionBook,
                                   std::u16string_view documentsFolder);

}  // namespace wordkit
