// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wordkit {

// The files the companion opens by bare name in its current directory.
inline constexpr std::array<std::string_view, 3> kCompanionFiles = {"backpic.png", "talk.png",
                                                                    "notebook.note"};

// The companion's About page, inside the shipped-files folder.
inline constexpr std::string_view kAboutPage = "help/index.html";

// Where the shipped pictures, sample word book and About page are: share/wordkit beside the
// program's bin folder. The build tree mirrors that layout, so this holds uninstalled too.
std::string ShippedFolderOf(std::string_view executableFolder);

// What the choice is made from. Paths are UTF-8; nothing here touches the disk.
struct CompanionFolderFacts {
  std::vector<std::string> arguments;  // without the program's name
  std::string currentDirectory;        // absolute
  std::string xdgDataHome;             // empty when unset
  std::string home;                    // empty when unset
  std::string shippedFolder;
  std::function<bool(const std::string& path)> isFile;
  std::function<bool(const std::string& path)> isDirectory;
};

struct SeedFile {
  std::string from;
  std::string to;
  bool operator==(const SeedFile&) const = default;
};

struct CompanionFolderChoice {
  enum class Kind { kRun, kHelp, kUsageError };
  Kind kind = Kind::kUsageError;
  std::string folder;           // kRun: the folder to change into
  bool makeFolder = false;      // kRun: create it (and its parents) first
  std::vector<SeedFile> seeds;  // kRun: copy each one, never over an existing file
  std::string text;  // kHelp: the help or version text; kUsageError: the message with the usage
};

// No argument: the current directory when it holds one of the companion's files, otherwise the
// per-user folder ($XDG_DATA_HOME/Wordkit/Flashpal, by default ~/.local/share/Wordkit/Flashpal),
// filled with the shipped copies of the files it lacks. "--folder DIR": DIR as it is;
// "--user-folder": the per-user folder wherever the program starts (the desktop entry's way).
CompanionFolderChoice ChooseCompanionFolder(const CompanionFolderFacts& facts);

}  // namespace wordkit
