// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wordkit {

// Where the one companion of a user on a display keeps its lock and its socket: the base path
// in the given folder (the user's runtime folder, or the temporary folder), the display's name
// made fit for a file name. Screens of one display (":0" and ":0.1") share it.
std::string CompanionInstancePath(std::string_view folder, unsigned userId,
                                  std::string_view display);

}  // namespace wordkit
