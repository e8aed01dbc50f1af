// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wordkit {

// The desktop entry that has the desktop start the companion at login:
// $XDG_CONFIG_HOME/autostart/org.wordkit.Flashpal.desktop, by default under ~/.config. A
// relative $XDG_CONFIG_HOME is ignored, as the base directory rules say; empty when there is no
// home to put it in.
std::string LoginStartEntryPath(std::string_view xdgConfigHome, std::string_view home);

// The Exec value of the [Desktop Entry] group of a desktop entry's text; empty when it has none.
std::string DesktopEntryExec(std::string_view entryText);

// A command line for a desktop entry's Exec key that starts the program at that path with the
// given arguments; the path is quoted when the entry syntax needs it.
std::string ExecLineFor(std::string_view program, std::string_view arguments);

// The text of the login start entry: the given Exec (the installed entry's), switched on for
// every desktop.
std::string LoginStartEntryText(std::string_view exec);

}  // namespace wordkit
