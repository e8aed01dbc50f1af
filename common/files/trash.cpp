// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "files/home_folder.h"
#include "files/state_folder.h"
#include "files/whole_write.h"

namespace wordkit {
namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool MakeFolder(const std::string& folder, mode_t mode) {
  return mkdir(folder.c_str(), mode) == 0 || errno == EEXIST;
}

// Makes the folder and those above it that are missing.
bool MakeFolders(const std::string& folder, mode_t mode) {
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0) {
    return S_ISDIR(info.st_mode);
  }
  return folder != "/" && MakeFolders(FolderOf(folder), 0700) && MakeFolder(folder, mode);
}

// The device of the folder, or of the nearest one above it that exists.
std::optional<dev_t> DeviceOf(std::string folder) {
  struct stat info {};
  while (stat(folder.c_str(), &info) != 0) {
    if (folder == "/") {
      return std::nullopt;
    }
    folder = FolderOf(folder);
  }
  return info.st_dev;
}

std::string HomeTrash() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') {
    return std::string(data) + "/Trash";
  }
  return HomeFolder() + "/.local/share/Trash";
}

// The top folder of the file system that holds `folder`.
std::string TopOf(std::string folder, dev_t device) {
  struct stat info {};
  while (folder != "/") {
    const std::string parent = FolderOf(folder);
    if (stat(parent.c_str(), &info) != 0 || info.st_dev != device) {
      break;
    }
    folder = parent;
  }
  return folder;
}

// A trash folder this user alone owns, not a link, made when missing.
bool UsableTrash(const std::string& trash) {
  if (!MakeFolder(trash, 0700)) {
    return false;
  }
  struct stat info {};
  return lstat(trash.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         MakeFolder(trash + "/files", 0700) && MakeFolder(trash + "/info", 0700);
}

// The trash of a file on another file system than the home's: $topdir/.Trash/$uid when the
// administrator made $topdir/.Trash (a sticky folder, not a link), else $topdir/.Trash-$uid.
std::optional<std::string> TopTrash(const std::string& top) {
  const std::string uid = std::to_string(getuid());
  const std::string base = top == "/" ? "" : top;
  struct stat shared {};
  if (lstat((base + "/.Trash").c_str(), &shared) == 0 && S_ISDIR(shared.st_mode) &&
      (shared.st_mode & S_ISVTX) != 0 && UsableTrash(base + "/.Trash/" + uid)) {
    return base + "/.Trash/" + uid;
  }
  if (UsableTrash(base + "/.Trash-" + uid)) {
    return base + "/.Trash-" + uid;
  }
  return std::nullopt;
}

// Percent-escapes what a URI may not hold as it is, '/' kept.
std::string Escaped(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    }
  }
  return escaped;
}

std::string DeletionDate(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// The name in the trash: the file's own, or NAME.2.EXT and so on while that is taken.
std::string TrashName(const std::string& name, int n) {
  if (n == 1) {
    return name;
  }
  const std::size_t dot = name.rfind('.');
  const std::size_t stem = dot == std::string::npos || dot == 0 ? name.size() : dot;
  return name.substr(0, stem) + "." + std::to_string(n) + name.substr(stem);
}

int MoveInto(const std::string& trash, const std::string& path, const std::string& original,
             std::time_t now) {
  const std::string name = path.substr(path.rfind('/') + 1);
  const std::string info =
      "[Trash Info]\nPath=" + Escaped(original) + "\nDeletionDate=" + DeletionDate(now) + "\n";
  for (int n = 1; n < 1000; ++n) {
    const std::string trashed = TrashName(name, n);
    const std::string infoPath = trash + "/info/" + trashed + ".trashinfo";
    // The info file, made first and only while the name is free, holds the name.
    const int fd =
        open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) {
        continue;
      }
      return errno;
    }
    const bool written = WriteWhole(fd, info) && fsync(fd) == 0;
    close(fd);
    if (!written) {
      unlink(infoPath.c_str());
      return EIO;
    }
    const std::string target = trash + "/files/" + trashed;
    struct stat taken {};
    if (lstat(target.c_str(), &taken) == 0) {
      unlink(infoPath.c_str());
      continue;  // a file of that name left without its info
    }
    if (rename(path.c_str(), target.c_str()) == 0) {
      return 0;
    }
    const int error = errno;
    unlink(infoPath.c_str());
    return error;
  }
  return EEXIST;
}

}  // namespace

int MoveToTrash(const std::string& path, std::time_t now) {
  struct stat file {};
  if (lstat(path.c_str(), &file) != 0) {
    return errno;
  }
  // The file itself is moved, a link as the link; its folder is named by its resolved path.
  const std::string folder = ResolvedPath(FolderOf(path[0] == '/' ? path : "./" + path));
  const std::string original =
      (folder == "/" ? folder : folder + "/") + path.substr(path.rfind('/') + 1);
  const std::string home = HomeTrash();
  if (DeviceOf(home) == file.st_dev) {
    if (!MakeFolders(home + "/files", 0700) || !MakeFolders(home + "/info", 0700)) {
      return EACCES;
    }
    return MoveInto(home, original, original, now);
  }
  const std::string top = TopOf(folder, file.st_dev);
  const std::optional<std::string> trash = TopTrash(top);
  if (!trash) {
    return EXDEV;
  }
  // In a trash at the top of a file system the path is told from that top.
  const std::string relative = top == "/" ? original.substr(1) : original.substr(top.size() + 1);
  return MoveInto(*trash, original, relative, now);
}

}  // namespace wordkit
