// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/companion_instance.h"

namespace wordkit {

std::string CompanionInstancePath(std::string_view folder, unsigned userId,
                                  std::string_view display) {
  // An X display ":0.1" names screen 1 of display ":0"; the companion is one per display.
  const std::size_t colon = display.rfind(':');
  const std::size_t dot = display.rfind('.');
  if (colon != std::string_view::npos && dot != std::string_view::npos && dot > colon) {
    display = display.substr(0, dot);
  }
  std::string name;
  for (const char c : display) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.';
    name += plain ? c : '_';
  }
  std::string path(folder);
  if (path.empty() || path.back() != '/') {
    path += '/';
  }
  return path + "wordkit-flashpal-" + std::to_string(userId) + "-" + (name.empty() ? "_" : name);
}

}  // namespace wordkit
