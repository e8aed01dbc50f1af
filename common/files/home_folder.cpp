// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace wordkit {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return home;
  }
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return {};
  }
  return found->pw_dir;
}

bool EnsureHomeVariable() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    return true;
  }
  const std::string found = HomeFolder();
  return !found.empty() && setenv("HOME", found.c_str(), 1) == 0;
}

}  // namespace wordkit
