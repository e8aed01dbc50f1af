// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wordnote/command_line.h"
#include "wordnote/console.h"

namespace wordkit::wordnote {

// wordnote merge BOOK [--dry-run] [--keep]: merges the conflict copies a sync engine left beside
// the book into it, over this machine's merge base, as the editor does when asked; prints what
// the merge did. The exit status.
int RunMerge(const Invocation& invocation, const Console& console);

}  // namespace wordkit::wordnote
