// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/leaving.h"

#include "wordkeep/logic/wordkeep_texts.h"

namespace wordkit {

bool MayEnd(WayOut way, bool unsavedChanges, Prompts& prompts,
            const std::function<bool()>& saveAs) {
  if (!unsavedChanges) {
    return way != WayOut::Quit || prompts.AskYesNo(kQuitQuestion, kQuitCaption);
  }
  switch (prompts.AskYesNoCancel(kQuitUnsavedQuestion, kQuitCaption)) {
    case Answer::Yes:
      return saveAs();
    case Answer::No:
      return true;
    case Answer::Cancel:
      break;
  }
  return false;
}

}  // namespace wordkit
