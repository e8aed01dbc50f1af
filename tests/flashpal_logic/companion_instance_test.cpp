// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/companion_instance.h"

#include <gtest/gtest.h>

namespace wordkit {
namespace {

TEST(CompanionInstance, OnePathPerUserAndDisplay) {
  struct Case {
    const char* folder;
    unsigned user;
    const char* display;
    const char* path;
  };
  const Case cases[] = {
      {"/run/user/1000", 1000, ":0", "/run/user/1000/wordkit-flashpal-1000-_0"},
      {"/run/user/1000/", 1000, ":0.1", "/run/user/1000/wordkit-flashpal-1000-_0"},
      {"/tmp", 0, "localhost:10.0", "/tmp/wordkit-flashpal-0-localhost_10"},
      {"/tmp", 1001, ":0", "/tmp/wordkit-flashpal-1001-_0"},
      {"/tmp", 0, "wayland-0", "/tmp/wordkit-flashpal-0-wayland-0"},
      {"/tmp", 0, "../x/y", "/tmp/wordkit-flashpal-0-.._x_y"},
      {"/tmp", 0, "", "/tmp/wordkit-flashpal-0-_"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompanionInstancePath(c.folder, c.user, c.display), c.path) << c.display;
  }
}

}  // namespace
}  // namespace wordkit
