// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace wordkit {
namespace {

bool OwnedAndPrivate(const struct stat& info) {
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

}  // namespace

std::optional<std::string> PrivateRuntimeFolder(std::string_view runtimeFolder,
                                                std::string_view temporary) {
  if (runtimeFolder.starts_with('/')) {
    struct stat info {};
    if (stat(std::string(runtimeFolder).c_str(), &info) == 0 && OwnedAndPrivate(info)) {
      return std::string(runtimeFolder);
    }
  }
  std::string folder(temporary.empty() ? std::string_view("/tmp") : temporary);
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  folder += "/wordkit-runtime-" + std::to_string(geteuid());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return std::nullopt;
  }
  // Looked at through a descriptor of the folder itself: a link, or a name swapped meanwhile,
  // is never followed.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  struct stat info {};
  bool usable = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
  if (usable && (info.st_mode & 077) != 0) {
    usable = fchmod(fd, 0700) == 0;
  }
  close(fd);
  return usable ? std::optional<std::string>(folder) : std::nullopt;
}

}  // namespace wordkit
