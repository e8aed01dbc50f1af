// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/conflict_copies.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "core/conflict_copy_name.h"
#include "core/note_file_bytes.h"
#include "files/state_folder.h"

namespace wordkit {
namespace {

struct CloseFolder {
  void operator()(DIR* folder) const { closedir(folder); }
};

// A regular file, not a link, that opens for reading and starts with the note file's
// byte-order mark.
bool LooksLikeNoteFile(const std::string& path, FileIdentity& identity) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  identity = IdentityOfDescriptor(fd);
  struct stat info {};
  unsigned char mark[2] = {};
  const bool note = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                    static_cast<std::uint64_t>(info.st_size) <= kLargestNoteFile &&
                    pread(fd, mark, sizeof mark, 0) == 2 && mark[0] == 0xFF && mark[1] == 0xFE;
  close(fd);
  return note;
}

}  // namespace

std::vector<ConflictCopyFile> FindConflictCopies(const std::string& bookPath) {
  const std::string book = ResolvedPath(bookPath);
  const std::size_t slash = book.rfind('/');
  const std::string folder = book.substr(0, slash == 0 ? 1 : slash);
  const std::string bookName = book.substr(slash + 1);
  std::vector<ConflictCopyFile> copies;
  const std::unique_ptr<DIR, CloseFolder> listing(opendir(folder.c_str()));
  if (!listing) {
    return copies;
  }
  while (const dirent* entry = readdir(listing.get())) {
    const std::string name = entry->d_name;
    if (!IsConflictCopyName(bookName, name)) {
      continue;
    }
    ConflictCopyFile copy{(folder == "/" ? folder : folder + "/") + name, {}};
    if (LooksLikeNoteFile(copy.path, copy.identity)) {
      copies.push_back(std::move(copy));
    }
  }
  std::sort(copies.begin(), copies.end(),
            [](const ConflictCopyFile& a, const ConflictCopyFile& b) { return a.path < b.path; });
  return copies;
}

}  // namespace wordkit
