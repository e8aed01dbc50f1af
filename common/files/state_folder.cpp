// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/state_folder.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "files/review_log_files.h"

namespace wordkit {

std::string KitStateFolder() {
  return ReviewStateFolder();  // the review logs' fallback and the device id live there too
}

std::string ResolvedPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) != nullptr) {
    return resolved;
  }
  // A name yet to be made: its folder resolved, the name as it is.
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (realpath(folder.c_str(), resolved) != nullptr) {
    const std::string parent = resolved;
    return (parent == "/" ? parent : parent + "/") + name;
  }
  if (!path.empty() && path[0] == '/') {
    return path;
  }
  char current[PATH_MAX];
  return getcwd(current, sizeof current) != nullptr ? std::string(current) + "/" + path : path;
}

}  // namespace wordkit
