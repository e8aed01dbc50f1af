// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "seams/prompts.h"

namespace wordkit {

// How the user is leaving the editor.
enum class WayOut {
  Quit,   // the entry dialog's Quit, which asks whether to end even when all is saved
  Close,  // File Exit, the main window's close box, the window manager's close, a logout
};

// Whether the editor may end now. While the book holds changes that are not on disk, every way
// out asks the one question of kQuitUnsavedQuestion: 예 saves through Note Save (`saveAs`, true
// once the book is on disk) and ends only when that saved it; 아니요 ends and drops the changes;
// 취소 stays. With nothing unsaved, Quit asks its Yes/No question and the others end at once.
bool MayEnd(WayOut way, bool unsavedChanges, Prompts& prompts, const std::function<bool()>& saveAs);

}  // namespace wordkit
