// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace wordkit {

enum class SettingsFileState {
  Missing,     // nothing by that name yet
  Regular,     // a regular file, or a link to one
  NotRegular,  // a device, FIFO, socket, folder or a link to one (or to nothing): never used
};

struct SettingsFileRead {
  SettingsFileState state = SettingsFileState::Missing;
  std::string bytes;
};

// Reads a settings file without waiting: a FIFO or a device is refused, never opened for long.
SettingsFileRead ReadSettingsFile(const std::string& path);

// Replaces a settings file with what `change` makes of its present text, read again under a
// lock that the folder's other writers of this kit take too (the system drops it with a killed
// writer, so none is ever left behind). The new text goes to a file of its own, which is then
// renamed over the old one, keeping its owner and mode: a reader sees the old file or the new
// one, never a part. A link to a regular file has its target replaced; anything that is not a
// regular file, or a link to one, is left alone. Nothing is written when the text does not
// change. The text now in force, or nothing when the file is not regular or was not written
// (also when the lock is still held by someone else after 2 s).
std::optional<std::string> UpdateSettingsFile(
    const std::string& path, const std::function<std::string(const std::string&)>& change);

}  // namespace wordkit
