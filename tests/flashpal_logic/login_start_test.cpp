// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/login_start.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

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

TEST(LoginStart, ValuesComeFromTheMainGroupOnly) {
  struct Case {
    const char* entry;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"[Desktop Entry]\nName=Flashpal\nExec=flashpal --user-folder\nTryExec=flashpal\n", "Exec",
       "flashpal --user-folder"},
      {"[Desktop Entry]\nName=Flashpal\nExec=flashpal --user-folder\nTryExec=flashpal\n", "TryExec",
       "flashpal"},
      {"[Desktop Entry]\r\nExec = /usr/bin/flashpal --user-folder \r\n", "Exec",
       "/usr/bin/flashpal --user-folder"},
      {"[Desktop Action x]\nExec=other\n[Desktop Entry]\nExecutable=no\nExec=flashpal\n", "Exec",
       "flashpal"},
      {"[Desktop Entry]\nName=Flashpal\n[Desktop Action x]\nExec=other\n", "Exec", ""},
      {"[Desktop Entry]\nExec=flashpal\n", "TryExec", ""},
      {"", "Exec", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopEntryValue(c.entry, c.key), c.value) << c.entry << " " << c.key;
  }
}

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[512];
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe)) {
      text.append(chunk, got);
    }
    text += "exit " + std::to_string(pclose(pipe));
  }
  return text;
}

std::string ShellQuoted(const std::filesystem::path& path) {
  std::string quoted = "'";
  for (const char c : path.string()) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

// A program in a folder of a hostile name, written into an entry that the desktop's own
// checker takes and its launcher starts with the program's path and arguments as they are.
TEST(LoginStart, HostileProgramPathsStartThatProgramAndNothingElse) {
  struct Case {
    const char* folder;
    const char* exec;  // below the test folder, as written into the entry
  };
  const Case cases[] = {
      {"plain", "/plain/flashpal --user-folder"},
      {"pct100%u", "/pct100%%u/flashpal --user-folder"},
      {"my kit", R"("/my kit/flashpal" --user-folder)"},
      {R"(back\slash)", R"("/back\\\\slash/flashpal" --user-folder)"},
      {R"($HOME `id` "q")", R"("/\\$HOME \\`id\\` \\"q\\"/flashpal" --user-folder)"},
      {"a;b&c|d", R"("/a;b&c|d/flashpal" --user-folder)"},
      {R"(100% "%f")", R"("/100%% \\"%%f\\"/flashpal" --user-folder)"},
      {"단어 키트", R"("/단어 키트/flashpal" --user-folder)"},
  };
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("wordkit-login-" + std::to_string(getpid()));
  std::filesystem::remove_all(root);
  const bool launcher = Output("command -v gio >/dev/null; echo $?").starts_with("0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::filesystem::path folder = root / c.folder;
    std::filesystem::create_directories(folder);
    const std::filesystem::path program = folder / "flashpal";
    const std::filesystem::path started = root / "started";
    std::filesystem::remove(started);
    {
      std::ofstream script(program);
      script << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > " << ShellQuoted(started)
             << ".new && mv " << ShellQuoted(started) << ".new " << ShellQuoted(started) << "\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::optional<std::string> exec = ExecLineFor(program.string(), "--user-folder");
    const std::optional<std::string> tryExec = EntryPathValue(program.string());
    ASSERT_TRUE(exec && tryExec);
    std::string expected = c.exec;
    const std::size_t slash = expected.find('/');
    std::string rootText;
    for (const char ch : root.string()) {
      rootText += ch == '%' ? "%%" : std::string(1, ch);
    }
    expected.insert(slash, rootText);
    EXPECT_EQ(*exec, expected);

    const std::filesystem::path entry = root / "org.wordkit.Flashpal.desktop";
    std::ofstream(entry) << LoginStartEntryText(*exec, *tryExec);
    EXPECT_EQ(Output("desktop-file-validate " + ShellQuoted(entry) + " 2>&1"), "exit 0");
    // GLib looks the program up before it turns %% into %, and finds none with a %.
    if (!launcher || std::string_view(c.folder).find('%') != std::string_view::npos) {
      continue;
    }
    EXPECT_EQ(Output("gio launch " + ShellQuoted(entry) + " 2>&1"), "exit 0");
    for (int waited = 0; waited < 2000 && !std::filesystem::exists(started); ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // until the program ran
    }
    std::ifstream told(started);
    const std::string arguments{std::istreambuf_iterator<char>(told), {}};
    EXPECT_EQ(arguments, program.string() + "\n--user-folder\n");
  }
  std::filesystem::remove_all(root);
}

TEST(LoginStart, PathsThatNoEntryCanCarryAreRefused) {
  for (const char* path :
       {"/opt/kit\nExec=/tmp/evil/flashpal", "/opt/kit\tbin/flashpal", "/opt/kit\rbin/flashpal",
        "/opt/\x7f/flashpal", "/opt/\xff\xfe/flashpal"}) {
    EXPECT_EQ(ExecLineFor(path, "--user-folder"), std::nullopt) << path;
    EXPECT_EQ(EntryPathValue(path), std::nullopt) << path;
  }
}

TEST(LoginStart, EntryStartsTheGivenCommandOnEveryDesktop) {
  const std::string text = LoginStartEntryText("flashpal --user-folder", "flashpal");
  EXPECT_TRUE(text.starts_with("[Desktop Entry]\n")) << text;
  EXPECT_EQ(DesktopEntryValue(text, "Exec"), "flashpal --user-folder");
  EXPECT_EQ(DesktopEntryValue(text, "TryExec"), "flashpal");
  EXPECT_NE(text.find("\nType=Application\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nX-GNOME-Autostart-enabled=true\n"), std::string::npos) << text;
  EXPECT_EQ(LoginStartEntryText("flashpal", "").find("TryExec"), std::string::npos);
}

}  // namespace
}  // namespace wordkit
