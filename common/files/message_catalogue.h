// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace wordkit {

// The folder of the running program (of /proc/self/exe), or empty when it cannot be told.
std::string RunningProgramFolder();

// Puts the kit's texts (core/translation.h) in the first of the languages that has a catalogue,
// LANG/LC_MESSAGES/wordkit.mo in the locale tree share/locale of the program's prefix: beside
// `programFolder`'s parent, as installed and as the build tree mirrors it, or one folder further
// up, for the programs two folders deep in the build tree. False when none is found.
bool UseKitMessages(const std::vector<std::string>& languages, const std::string& programFolder);

}  // namespace wordkit
