// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace wordkit {

// What the editor's command line asks for: "wordkeep [FILE]", "wordkeep -- FILE" for a name
// that starts with '-', --help and --version. Paths are UTF-8, as given.
struct EditorCommandLine {
  enum class Kind { kRun, kHelp, kVersion, kUsageError };
  Kind kind = Kind::kRun;
  std::string file;  // kRun: the note file to open, empty for none
  std::string text;  // kHelp, kVersion: what to print; kUsageError: the message with the usage
};

// Reads the arguments after the program's name.
EditorCommandLine ParseEditorCommandLine(const std::vector<std::string>& arguments);

}  // namespace wordkit
