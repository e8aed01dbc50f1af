// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/display_platform.h"

#include <gtest/gtest.h>

namespace wordkit {
namespace {

TEST(DisplayPlatform, WaylandWithX11UsesXcbUnlessTheUserChose) {
  struct Case {
    DisplayEnvironment environment;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {{{}, "wayland", "wayland-0", ":0"}, "xcb"},
      {{{}, {}, "wayland-0", ":0"}, "xcb"},
      {{{}, "wayland", {}, ":0"}, "xcb"},
      {{"wayland", "wayland", "wayland-0", ":0"}, std::nullopt},  // the user's choice holds
      {{"offscreen", "x11", {}, ":0"}, std::nullopt},
      {{"", "wayland", "wayland-0", ":0"}, "xcb"},       // set but empty is no choice
      {{{}, "wayland", "wayland-0", {}}, std::nullopt},  // no X11 to go to
      {{{}, "wayland", "wayland-0", ""}, std::nullopt},
      {{{}, "x11", {}, ":0"}, std::nullopt},
      {{{}, {}, {}, {}}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlatformOverride(c.environment), c.expected)
        << c.environment.qpaPlatform.value_or("-") << ' ' << c.environment.sessionType.value_or("-")
        << ' ' << c.environment.waylandDisplay.value_or("-") << ' '
        << c.environment.x11Display.value_or("-");
  }
}

}  // namespace
}  // namespace wordkit
