// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wordkit {

// What the environment says about the session the companion starts in.
struct DisplayEnvironment {
  std::optional<std::string> qpaPlatform;     // QT_QPA_PLATFORM
  std::optional<std::string> sessionType;     // XDG_SESSION_TYPE
  std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
  std::optional<std::string> x11Display;      // DISPLAY
};

// The companion places its own windows and keeps them above others, which a Wayland session
// does not allow its clients. Under Wayland with X11 compatibility it therefore asks for Qt's
// "xcb" platform, unless the user has chosen a platform. Nothing otherwise.
std::optional<std::string> PlatformOverride(const DisplayEnvironment& environment);

}  // namespace wordkit
