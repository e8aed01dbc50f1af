#pragma once

#include <QKeySequence>
#include <QList>

#include <span>
#include <string_view>

namespace wordkit {

// One command of the editor as the menu, the toolbar and the accelerators show it.
struct CommandSpec {
  int id;
  std::u16string_view menuText;   // with its '&' and the accelerator after a tab
  std::u16string_view prompt;     // the status bar text while the command is pointed at
  std::u16string_view toolTip;    // for a toolbar button
  std::u16string_view themeIcon;  // the desktop theme's picture, when the theme has one
  QList<QKeySequence> keys;
};

std::span<const CommandSpec> Commands();
const CommandSpec* FindCommand(int id);

// One popup of the menu bar; 0 in the items is a separator.
struct MenuSpec {
  std::u16string_view title;
  std::span<const int> items;
};
std::span<const MenuSpec> MenuBar();

// The toolbar, left to right; 0 is a gap.
std::span<const int> ToolbarButtons();

}  // namespace wordkit
