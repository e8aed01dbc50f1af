#pragma once

#include <QKeySequence>
#include <QList>

#include <span>
#include <string_view>

namespace wordkit {

// One command of the editor as the menu, the toolbar and the accelerators show it.
struct CommandEntry {
  int id;
  std::u16string_view menuText;   // with its '&' and the accelerator after a tab
  std::u16string_view prompt;     // the status bar text while the command is pointed at
  std::u16string_view toolTip;    // for a toolbar button
  std::u16string_view themeIcon;  // the desktop theme's picture, when the theme has one
  QList<QKeySequence> keys;
};

std::span<const CommandEntry> Commands();
const CommandEntry* FindCommand(int id);

// One popup of the menu bar; 0 in the items is a separator.
struct MenuEntry {
  std::u16string_view title;
  std::span<const int> items;
};
std::span<const MenuEntry> MenuBar();

// The toolbar, left to right; 0 is a gap.
std::span<const int> ToolbarButtons();

}  // namespace wordkit
