// SPDX-License-Identifier: GPL-3.0-or-later
// The folder of the user's own that the single companion keeps its lock and socket in.
#include "files/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace wordkit {
namespace {

namespace fs = std::filesystem;

TEST(PrivateRuntimeFolder, IsTheUsersOwnAndNobodyElsesOrNone) {
  std::string pattern = (fs::temp_directory_path() / "wordkit-private-XXXXXX").string();
  const fs::path temporary = mkdtemp(pattern.data());
  const fs::path runtime = temporary / "runtime";
  const fs::path fallback = temporary / ("wordkit-runtime-" + std::to_string(geteuid()));
  const bool root = geteuid() == 0;
  struct Case {
    const char* name;
    std::function<void()> before;
    std::string runtimeFolder;
    std::optional<fs::path> chosen;
    bool onlyAsRoot = false;
  };
  const auto make = [](const fs::path& folder, fs::perms mode) {
    fs::create_directory(folder);
    fs::permissions(folder, mode);
  };
  const Case cases[] = {
      {"the runtime folder", [&] { make(runtime, fs::perms::owner_all); }, runtime.string(),
       runtime},
      {"no runtime folder: one of its own, made", [] {}, "", fallback},
      {"a relative runtime folder is none", [] {}, "runtime", fallback},
      {"a runtime folder others may enter is none",
       [&] { make(runtime, fs::perms::owner_all | fs::perms::others_exec); }, runtime.string(),
       fallback},
      {"its own, found open to others, is closed", [&] { make(fallback, fs::perms::all); }, "",
       fallback},
      {"a link in its place is never followed",
       [&] {
         make(runtime, fs::perms::owner_all);
         fs::create_directory_symlink(runtime, fallback);
       },
       "", std::nullopt},
      {"a file in its place", [&] { std::ofstream(fallback) << "x"; }, "", std::nullopt},
      {"another user's in its place",
       [&] {
         make(fallback, fs::perms::owner_all);
         ASSERT_EQ(chown(fallback.c_str(), 65534, 65534), 0);
       },
       "", std::nullopt, true},
      {"another user's runtime folder is none",
       [&] {
         make(runtime, fs::perms::owner_all);
         ASSERT_EQ(chown(runtime.c_str(), 65534, 65534), 0);
       },
       runtime.string(), fallback, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.onlyAsRoot && !root) {
      continue;  // only root can give a folder to another user
    }
    fs::remove_all(runtime);
    fs::remove_all(fallback);
    c.before();
    EXPECT_EQ(PrivateRuntimeFolder(c.runtimeFolder, temporary.string()),
              c.chosen ? std::optional<std::string>(c.chosen->string()) : std::nullopt);
    if (c.chosen == fallback) {
      struct stat info {};
      ASSERT_EQ(lstat(fallback.c_str(), &info), 0);
      EXPECT_TRUE(S_ISDIR(info.st_mode));
      EXPECT_EQ(info.st_mode & 0777, 0700u);
      EXPECT_EQ(info.st_uid, geteuid());
    }
  }
  fs::remove_all(temporary);
}

}  // namespace
}  // namespace wordkit
