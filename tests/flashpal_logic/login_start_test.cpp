// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/login_start.h"

#include <gtest/gtest.h>

#include <string>

namespace wordkit {
namespace {

TEST(LoginStart, EntryPathFollowsTheConfigurationHome) {
  struct Case {
    const char* xdgConfigHome;
    const char* home;
    const char* path;
  };
  const Case cases[] = {
      {"", "/home/mi", "/home/mi/.config/autostart/org.wordkit.Flashpal.desktop"},
      {"/home/mi/conf/", "/home/mi", "/home/mi/conf/autostart/org.wordkit.Flashpal.desktop"},
      {"/xdg", "", "/xdg/autostart/org.wordkit.Flashpal.desktop"},
      {"relative/conf", "/home/mi/", "/home/mi/.config/autostart/org.wordkit.Flashpal.desktop"},
      {"", "", ""},
      {"conf", "home", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoginStartEntryPath(c.xdgConfigHome, c.home), c.path)
        << c.xdgConfigHome << " | " << c.home;
  }
}

TEST(LoginStart, ExecComesFromTheMainGroupOnly) {
  struct Case {
    const char* entry;
    const char* exec;
  };
  const Case cases[] = {
      {"[Desktop Entry]\nName=Flashpal\nExec=flashpal --user-folder\nTryExec=flashpal\n",
       "flashpal --user-folder"},
      {"[Desktop Entry]\r\nExec = /usr/bin/flashpal --user-folder \r\n",
       "/usr/bin/flashpal --user-folder"},
      {"[Desktop Action x]\nExec=other\n[Desktop Entry]\nExecutable=no\nExec=flashpal\n",
       "flashpal"},
      {"[Desktop Entry]\nName=Flashpal\n[Desktop Action x]\nExec=other\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopEntryExec(c.entry), c.exec) << c.entry;
  }
}

TEST(LoginStart, ProgramPathIsQuotedWhereTheEntrySyntaxNeedsIt) {
  EXPECT_EQ(ExecLineFor("/opt/kit/bin/flashpal", "--user-folder"),
            "/opt/kit/bin/flashpal --user-folder");
  EXPECT_EQ(ExecLineFor("/home/mi/my kit/$bin/flashpal", ""),
            "\"/home/mi/my kit/\\$bin/flashpal\"");
}

TEST(LoginStart, EntryStartsTheGivenCommandOnEveryDesktop) {
  const std::string text = LoginStartEntryText("flashpal --user-folder");
  EXPECT_TRUE(text.starts_with("[Desktop Entry]\n")) << text;
  EXPECT_EQ(DesktopEntryExec(text), "flashpal --user-folder");
  EXPECT_NE(text.find("\nType=Application\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nX-GNOME-Autostart-enabled=true\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace wordkit
