// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/save_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "files/whole_write.h"

namespace wordkit {
namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  int Close() {
    const int result = fd_ >= 0 ? close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

bool OnReadOnlyDisk(const std::string& path) {
  struct statvfs disk {};
  return statvfs(path.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0;
}

// What a new file's mode is when the process's file mode mask takes its part.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

NewFileWrite Failed(int error) {
  return {NewFileResult::Failed, error};
}

// Names a written file `path` while that name is free; link() never replaces a file.
NewFileWrite Name(const std::string& from, int flags, const std::string& path) {
  if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, path.c_str(), flags) == 0) {
    return {NewFileResult::Written, 0};
  }
  return errno == EEXIST ? NewFileWrite{NewFileResult::NameTaken, 0} : Failed(errno);
}

// Gives a new file the owner, group and mode it is to have (see WriteNewFile).
bool SetOwnerAndMode(int fd, const std::string& copyOf) {
  if (copyOf.empty()) {
    return fchmod(fd, NewFileMode()) == 0;
  }
  struct stat original {};
  if (stat(copyOf.c_str(), &original) != 0) {
    return fchmod(fd, 0600) == 0;
  }
  // Only root gives a file away; a user may still give it a group of their own. What it got is
  // looked at below either way.
  if (fchown(fd, original.st_uid, original.st_gid) != 0 &&
      fchown(fd, static_cast<uid_t>(-1), original.st_gid) != 0) {
    errno = 0;
  }
  struct stat made {};
  if (fstat(fd, &made) != 0) {
    return false;
  }
  const bool same = made.st_uid == original.st_uid && made.st_gid == original.st_gid;
  return fchmod(fd, same ? (original.st_mode & 0777) : 0600) == 0;
}

NewFileWrite WriteThroughHiddenFile(const std::string& path, std::string_view bytes,
                                    const std::string& copyOf) {
  std::string hidden = FolderOf(path) + "/.wordkit-new-XXXXXX";
  Descriptor file(mkstemp(hidden.data()));
  if (file.Get() < 0) {
    return Failed(errno);
  }
  NewFileWrite result;
  if (!SetOwnerAndMode(file.Get(), copyOf) || !WriteWhole(file.Get(), bytes) ||
      fsync(file.Get()) != 0 || file.Close() != 0) {
    result = Failed(errno);
  } else {
    result = Name(hidden, 0, path);
  }
  unlink(hidden.c_str());
  return result;
}

}  // namespace

std::optional<SaveCheck> CheckSaveTarget(const std::string& path) {
  const std::string folder = FolderOf(path);
  struct stat info {};
  const bool exists = stat(path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    return std::nullopt;
  }
  if (exists && !S_ISREG(info.st_mode)) {
    return SaveCheck{SaveRefusal::NotRegular, 0};
  }
  if (OnReadOnlyDisk(exists ? path : folder)) {
    return SaveCheck{SaveRefusal::ReadOnlyDisk, EROFS};
  }
  if (exists) {
    // Root may write any file; a file that nobody may write is kept as its owner meant it.
    const bool writable =
        geteuid() == 0 ? (info.st_mode & 0222) != 0 : access(path.c_str(), W_OK) == 0;
    if (!writable) {
      return SaveCheck{SaveRefusal::ReadOnlyFile, EACCES};
    }
  }
  struct stat place {};
  if (stat(folder.c_str(), &place) == 0 && S_ISDIR(place.st_mode) &&
      access(folder.c_str(), W_OK | X_OK) != 0 && errno == EACCES) {
    return SaveCheck{SaveRefusal::FolderNotWritable, EACCES};
  }
  return std::nullopt;
}

bool KeepOwnerAndMode(int descriptor, const std::string& path) {
  struct stat old {};
  if (stat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) {
    return true;
  }
  struct stat written {};
  if (fstat(descriptor, &written) != 0) {
    return false;
  }
  if ((written.st_uid != old.st_uid || written.st_gid != old.st_gid) &&
      fchown(descriptor, old.st_uid, old.st_gid) != 0) {
    // Only root gives a file away; a user may still give it a group of their own.
    if (fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) != 0 && geteuid() == 0) {
      return false;
    }
  }
  // After the owner: a change of owner drops the set-user and set-group bits.
  return fchmod(descriptor, old.st_mode & 07777) == 0;
}

bool SameFile(const std::string& first, const std::string& second) {
  struct stat a {};
  struct stat b {};
  return stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

NewFileWrite WriteNewFile(const std::string& path, std::string_view bytes,
                          const std::string& copyOf) {
  Descriptor file(
      open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, copyOf.empty() ? 0666 : 0600));
  if (file.Get() < 0) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOSYS) {
      return WriteThroughHiddenFile(path, bytes, copyOf);
    }
    return Failed(errno);
  }
  if ((!copyOf.empty() && !SetOwnerAndMode(file.Get(), copyOf)) || !WriteWhole(file.Get(), bytes) ||
      fsync(file.Get()) != 0) {
    return Failed(errno);
  }
  // Naming an unnamed file through /proc needs no privilege, unlike AT_EMPTY_PATH.
  const std::string self = "/proc/self/fd/" + std::to_string(file.Get());
  if (access(self.c_str(), F_OK) != 0) {
    return WriteThroughHiddenFile(path, bytes, copyOf);
  }
  return Name(self, AT_SYMLINK_FOLLOW, path);
}

}  // namespace wordkit
