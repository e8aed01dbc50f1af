// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wordkit {

// The desktop entry that has the desktop start the companion at login:
// $XDG_CONFIG_HOME/autostart/org.wordkit.Flashpal.desktop, by default under ~/.config. A
// relative $XDG_CONFIG_HOME is ignored, as the base directory rules say; empty when there is no
// home to put it in.
std::string LoginStartEntryPath(std::string_view xdgConfigHome, std::string_view home);

// The value of `key` in the [Desktop Entry] group of a desktop entry's text, as it is written
// there; empty when it has none.
std::string DesktopEntryValue(std::string_view entryText, std::string_view key);

// A command line for a desktop entry's Exec key that starts the program at that path with the
// given arguments (written as they are), by the entry's rules: the path quoted when it holds a
// reserved character, `"`, `` ` ``, `$` and `\` escaped inside the quotes, every `%` doubled so
// that no field code is made, and then written as an entry's string value. Nothing for a path
// that no entry can carry: one with a control character (a line feed would start a key of its
// own), or that is no UTF-8.
std::optional<std::string> ExecLineFor(std::string_view program, std::string_view arguments);

// A path written as an entry's string value (TryExec): `\` escaped; nothing for a path that no
// entry can carry, as above.
std::optional<std::string> EntryPathValue(std::string_view path);

// The text of the login start entry: the given Exec and TryExec (the installed entry's, or this
// program's), switched on for every desktop. An empty TryExec is left out.
std::string LoginStartEntryText(std::string_view exec, std::string_view tryExec);

}  // namespace wordkit
