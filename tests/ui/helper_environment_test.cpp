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

}  // namespace
}  // namespace wordkit
