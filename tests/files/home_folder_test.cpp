// SPDX-License-Identifier: GPL-3.0-or-later
// The home folder of a session started without HOME.
#include "files/home_folder.h"

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace wordkit {
namespace {

class HomeVariable {  // put back as it was when the test ends
 public:
  HomeVariable() {
    if (const char* home = std::getenv("HOME")) {
      was_ = home;
    }
  }
  ~HomeVariable() {
    if (was_) {
      setenv("HOME", was_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
  }

 private:
  std::optional<std::string> was_;
};

TEST(HomeFolder, ComesFromHomeElseFromThePasswordDatabase) {
  const HomeVariable kept;
  const passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  const std::string database = entry->pw_dir;
  struct Case {
    const char* name;
    const char* home;  // nullptr: unset
    std::string found;
  };
  const Case cases[] = {
      {"set", "/home/elsewhere", "/home/elsewhere"},
      {"unset", nullptr, database},
      {"empty", "", database},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.home != nullptr) {
      setenv("HOME", c.home, 1);
    } else {
      unsetenv("HOME");
    }
    EXPECT_EQ(HomeFolder(), c.found);
    EXPECT_TRUE(EnsureHomeVariable());
    EXPECT_EQ(std::string(std::getenv("HOME")), c.found);  // what every later look finds
  }
}

TEST(HomeFolder, IsNoneForAUserTheDatabaseDoesNotKnow) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root, to act as another user";
  }
  constexpr uid_t kUnknown = 424242;
  ASSERT_EQ(getpwuid(kUnknown), nullptr);
  const pid_t child = fork();
  if (child == 0) {
    unsetenv("HOME");
    const bool none = setuid(kUnknown) == 0 && HomeFolder().empty() && !EnsureHomeVariable() &&
                      std::getenv("HOME") == nullptr;
    _exit(none ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace wordkit
