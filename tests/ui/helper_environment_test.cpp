// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/helper_environment.h"

#include <gtest/gtest.h>

namespace wordkit {
namespace {

TEST(HelperEnvironment, TheSandboxGoesOffForRootOnly) {
  struct Case {
    bool root;
    bool inherited;  // the variable was set in the program's own environment
    bool sandboxOff;
  };
  for (const Case c : {Case{true, false, true}, Case{true, true, true}, Case{false, false, false},
                       Case{false, true, false}}) {
    QProcessEnvironment environment;
    environment.insert("HOME", "/home/user");
    if (c.inherited) {
      environment.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    const QProcessEnvironment helper = HelperEnvironment(environment, c.root);
    EXPECT_EQ(helper.contains("QTWEBENGINE_DISABLE_SANDBOX"), c.sandboxOff)
        << "root " << c.root << ", inherited " << c.inherited;
    EXPECT_EQ(helper.value("HOME"), "/home/user");
  }
}

// A flag among the engine's own that turns the sandbox off is taken out of what the helper
// inherits, unless the program itself switched the sandbox off for root.
TEST(HelperEnvironment, InheritedFlagsThatTurnTheSandboxOffGo) {
  struct Case {
    const char* inherited;
    bool root;
    const char* passed;  // nullptr: the variable is not passed on
  };
  const Case cases[] = {
      {"--no-sandbox", false, nullptr},
      {"--disable-gpu --no-sandbox", false, "--disable-gpu"},
      {"-no-sandbox --lang=ko", false, "--lang=ko"},
      {"--disable-seccomp-filter-sandbox --disable-setuid-sandbox --single-process", false,
       nullptr},
      {"--no-zygote-sandbox=1 --disable-gpu-sandbox --disable-gpu", false, "--disable-gpu"},
      {"--disable-gpu --enable-logging", false, "--disable-gpu --enable-logging"},
      {"--no-sandbox --disable-gpu", true, "--no-sandbox --disable-gpu"},
  };
  for (const Case& c : cases) {
    QProcessEnvironment environment;
    environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", c.inherited);
    const QProcessEnvironment helper = HelperEnvironment(environment, c.root);
    if (c.passed == nullptr) {
      EXPECT_FALSE(helper.contains("QTWEBENGINE_CHROMIUM_FLAGS")) << c.inherited;
    } else {
      EXPECT_EQ(helper.value("QTWEBENGINE_CHROMIUM_FLAGS"), c.passed) << c.inherited;
    }
  }
}

}  // namespace
}  // namespace wordkit
