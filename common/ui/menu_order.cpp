// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu_order.h"

#include <QAction>
#include <QMenu>

#include "ui/command_table.h"

namespace wordkit {

void KeepClosingItemLast(QMenu& menu, int closingCommand) {
  const QList<QAction*> items = menu.actions();
  qsizetype closing = -1;
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (!items[i]->isSeparator() && CommandIdOf(*items[i]) == closingCommand) {
      closing = i;
    }
  }
  if (closing < 0) {
    return;
  }
  qsizetype groupStart = closing;
  while (groupStart > 0 && !items[groupStart - 1]->isSeparator()) {
    --groupStart;
  }
  // Separators right after the item closed its group; a new one comes before it at the end.
  qsizetype next = closing + 1;
  for (; next < items.size() && items[next]->isSeparator(); ++next) {
    menu.removeAction(items[next]);
    items[next]->deleteLater();
  }
  if (next == items.size()) {
    return;
  }
  for (qsizetype i = groupStart; i <= closing; ++i) {
    menu.removeAction(items[i]);
  }
  menu.addSeparator();
  for (qsizetype i = groupStart; i <= closing; ++i) {
    menu.addAction(items[i]);
  }
}

}  // namespace wordkit
