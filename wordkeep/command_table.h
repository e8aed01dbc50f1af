// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

#include "ui/command_table.h"

namespace wordkit {

// The editor's commands: what its menus, toolbar and accelerators show.
std::span<const CommandEntry> Commands();

// One popup of the menu bar; 0 in the items is a separator.
struct MenuEntry {
  std::u16string_view title;
  std::span<const int> items;
};
std::span<const MenuEntry> MenuBar();

// The toolbar, left to right; 0 is a gap.
std::span<const int> ToolbarButtons();

}  // namespace wordkit
