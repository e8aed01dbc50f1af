// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/message_catalogue.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <variant>

#include "core/translation.h"
#include "files/regular_file.h"

namespace wordkit {

std::string RunningProgramFolder() {
  std::array<char, PATH_MAX> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) {
    return {};
  }
  std::string program(path.data(), static_cast<std::size_t>(length));
  const std::size_t slash = program.find_last_of('/');
  return slash == std::string::npos ? std::string()
                                    : program.substr(0, std::max<std::size_t>(slash, 1));
}

bool UseKitMessages(const std::vector<std::string>& languages, const std::string& programFolder) {
  if (programFolder.empty()) {
    return false;
  }
  for (const std::string& language : languages) {
    for (const char* prefix : {"/../share/locale/", "/../../share/locale/"}) {
      FileReadResult read =
          ReadRegularFile(programFolder + prefix + language + "/LC_MESSAGES/wordkit.mo", 1);
      if (auto* content = std::get_if<FileContent>(&read);
          content != nullptr && UseMessageCatalogue(std::string(content->View()))) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace wordkit
