// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenu;

namespace wordkit {

// Keeps a menu's closing item (종료, Exit) its last item, whatever was added after it: the item
// moves to the end of the menu with the items of its group (those after the separator before
// it), behind a separator of their own. Every menu that has a closing item goes through here
// once it is built.
void KeepClosingItemLast(QMenu& menu, int closingCommand);

}  // namespace wordkit
