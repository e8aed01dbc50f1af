// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/companion_place.h"

#include <filesystem>

namespace wordkit {
namespace {

std::string Joined(std::string_view folder, std::string_view name) {
  std::filesystem::path path = (std::filesystem::path(folder) / name).lexically_normal();
  if (path.has_parent_path() && !path.has_filename()) {
    path = path.parent_path();  // no trailing separator
  }
  return path.string();
}

}  // namespace

std::string CompanionUserFolder(std::string_view xdgDataHome, std::string_view home) {
  if (!xdgDataHome.empty() && xdgDataHome.front() == '/') {
    return Joined(xdgDataHome, "Wordkit/Flashpal");
  }
  if (!home.empty() && home.front() == '/') {
    return Joined(home, ".local/share/Wordkit/Flashpal");
  }
  return {};
}

}  // namespace wordkit
