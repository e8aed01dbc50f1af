// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/settings_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>
#include <variant>

#include "files/regular_file.h"
#include "files/whole_write.h"

namespace wordkit {
namespace {

// A settings file is small; one far beyond any is not taken into memory.
constexpr unsigned kMemoryPerByte = 64;
constexpr std::chrono::seconds kLockWait{2};

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool MakeFolders(const std::string& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0) {
    return S_ISDIR(info.st_mode);
  }
  if (folder != "/" && folder != "." && !MakeFolders(FolderOf(folder))) {
    return false;
  }
  return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

// The file a write replaces: the name itself, or the regular file a link leads to; nothing
// when the name holds anything else.
std::optional<std::string> Target(const std::string& path, struct stat& info, bool& exists) {
  exists = false;
  if (lstat(path.c_str(), &info) != 0) {
    return errno == ENOENT ? std::optional<std::string>(path) : std::nullopt;
  }
  std::string target = path;
  if (S_ISLNK(info.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr || lstat(resolved, &info) != 0) {
      return std::nullopt;  // a link to nothing: what it would make is not known
    }
    target = resolved;
  }
  if (!S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  exists = true;
  return target;
}

bool ReplaceWith(const std::string& target, const std::string& bytes, const struct stat* old) {
  const std::string temporary = FolderOf(target) + "/." + BaseOf(target) + ".new";
  // Under the lock a file by that name is what a killed writer left.
  unlink(temporary.c_str());
  Descriptor file(
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (file.Get() < 0) {
    return false;
  }
  bool written = WriteWhole(file.Get(), bytes);
  if (written && old != nullptr) {
    written = fchmod(file.Get(), old->st_mode & 07777) == 0;
    if (written && geteuid() == 0) {
      written = fchown(file.Get(), old->st_uid, old->st_gid) == 0;
    }
  }
  written = written && fsync(file.Get()) == 0;
  struct stat now {};
  // The name may have been made something else since it was looked at.
  if (written && lstat(target.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
    written = false;
  }
  if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

// The kit's own writers hold the folder's lock for a few milliseconds. Anyone who may read the
// folder can take it too, and would otherwise hold up the program for as long as they like.
bool LockFolder(int folder) {
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  while (flock(folder, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace

SettingsFileRead ReadSettingsFile(const std::string& path) {
  FileReadResult read = ReadRegularFile(path, kMemoryPerByte);
  if (auto* content = std::get_if<FileContent>(&read)) {
    return {SettingsFileState::Regular, std::string(content->View())};
  }
  const FileReadFailure& failure = std::get<FileReadFailure>(read);
  struct stat info {};
  if (failure.refusal == FileRefusal::CannotOpen && failure.error == ENOENT &&
      lstat(path.c_str(), &info) != 0) {
    return {SettingsFileState::Missing, {}};
  }
  return {SettingsFileState::NotRegular, {}};
}

std::optional<std::string> UpdateSettingsFile(
    const std::string& path, const std::function<std::string(const std::string&)>& change) {
  struct stat info {};
  bool exists = false;
  std::optional<std::string> target = Target(path, info, exists);
  if (!target || (!exists && !MakeFolders(FolderOf(*target)))) {
    return std::nullopt;
  }
  Descriptor folder(open(FolderOf(*target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) {
    return std::nullopt;
  }
  if (!LockFolder(folder.Get())) {
    return std::nullopt;
  }
  // Again under the lock: another writer may have replaced it meanwhile.
  target = Target(path, info, exists);
  if (!target) {
    return std::nullopt;
  }
  std::string current;
  if (exists) {
    SettingsFileRead read = ReadSettingsFile(*target);
    if (read.state != SettingsFileState::Regular) {
      return std::nullopt;
    }
    current = std::move(read.bytes);
  }
  std::string next = change(current);
  if (exists && next == current) {
    return next;
  }
  if (!ReplaceWith(*target, next, exists ? &info : nullptr)) {
    return std::nullopt;
  }
  return next;
}

}  // namespace wordkit
