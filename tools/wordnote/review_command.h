// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wordnote/command_line.h"
#include "wordnote/console.h"

namespace wordkit::wordnote {

// `wordnote review`: the book's words as its review logs leave them, a grade or an undo added
// to this device's log, or the day's numbers.
int RunReview(const Invocation& invocation, const Console& console);

}  // namespace wordkit::wordnote
