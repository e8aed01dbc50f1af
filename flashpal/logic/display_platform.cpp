// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/display_platform.h"

namespace wordkit {
namespace {

bool Set(const std::optional<std::string>& value) {
  return value.has_value() && !value->empty();
}

}  // namespace

std::optional<std::string> PlatformOverride(const DisplayEnvironment& environment) {
  if (Set(environment.qpaPlatform) || !Set(environment.x11Display)) {
    return std::nullopt;
  }
  const bool wayland =
      Set(environment.waylandDisplay) || environment.sessionType.value_or("") == "wayland";
  if (!wayland) {
    return std::nullopt;
  }
  return std::string("xcb");
}

}  // namespace wordkit
