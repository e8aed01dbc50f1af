// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_table.h"

#include <QAction>
#include <QIcon>

#include <algorithm>

#include "ui/qt_text.h"

namespace wordkit {

const CommandEntry* FindCommand(std::span<const CommandEntry> table, int id) {
  auto found = std::find_if(table.begin(), table.end(),
                            [id](const CommandEntry& entry) { return entry.id == id; });
  return found == table.end() ? nullptr : &*found;
}

QIcon CommandPicture(const CommandEntry& entry, const QIcon& ownPicture) {
  return entry.themeIcon.empty() ? ownPicture
                                 : QIcon::fromTheme(ToQString(entry.themeIcon), ownPicture);
}

QAction* MakeCommandAction(const CommandEntry& entry, const QIcon& picture, QObject* parent) {
  auto* action = new QAction(ToQString(entry.menuText), parent);
  action->setData(entry.id);
  action->setStatusTip(ToQString(entry.prompt));
  if (!entry.toolTip.empty()) {
    action->setToolTip(ToQString(entry.toolTip));
  }
  action->setShortcuts(entry.keys);
  action->setShortcutContext(Qt::WindowShortcut);
  action->setIcon(picture);
  return action;
}

int CommandIdOf(const QAction& action) {
  bool isNumber = false;
  const int id = action.data().toInt(&isNumber);
  return isNumber ? id : 0;
}

}  // namespace wordkit
