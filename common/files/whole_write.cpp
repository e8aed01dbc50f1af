// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/whole_write.h"

#include <unistd.h>

#include <cerrno>

namespace wordkit {

// Drives write() until the view is empty, trimming what each call accepted off its front, so empty
// input succeeds without a system call.
bool WriteWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) {
      continue;
    }
    if (wrote <= 0) {
      if (wrote == 0) {
        // A write that returns 0 leaves errno as it was, so a caller would otherwise report a
        // stale reason.
        errno = EIO;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

}  // namespace wordkit
