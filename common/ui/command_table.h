// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>

#include <span>
#include <string_view>

class QAction;
class QIcon;
class QObject;

namespace wordkit {

// One command of a program as its menus, toolbar and accelerators show it. Each program keeps
// its own table of these; the functions below turn an entry into the action that carries it.
struct CommandEntry {
  int id;
  std::u16string_view menuText;   // with its '&' and the accelerator after a tab
  std::u16string_view prompt;     // the status bar text while the command is pointed at
  std::u16string_view toolTip;    // for a toolbar button
  std::u16string_view themeIcon;  // the desktop theme's picture, when the theme has one
  QList<QKeySequence> keys;
};

const CommandEntry* FindCommand(std::span<const CommandEntry> table, int id);

// The picture the entry's action shows: the desktop theme's when the entry names one the theme
// has, otherwise ownPicture. The first look-up of a process reads the theme's whole index.
QIcon CommandPicture(const CommandEntry& entry, const QIcon& ownPicture);

// An action for the entry, owned by parent, carrying the command id as its data and showing
// picture.
QAction* MakeCommandAction(const CommandEntry& entry, const QIcon& picture, QObject* parent);

// The command id an action carries, or 0 for an action without one (a separator).
int CommandIdOf(const QAction& action);

}  // namespace wordkit
