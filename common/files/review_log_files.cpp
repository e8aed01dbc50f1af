// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/review_log_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <utility>
#include <variant>

#include "core/review_file.h"
#include "core/utf.h"
#include "files/home_folder.h"
#include "files/regular_file.h"
#include "files/review_log_syncer.h"

namespace wordkit {
namespace {

constexpr std::string_view kLogSuffix = ".log";
constexpr std::string_view kNoteSuffix = ".note";
constexpr std::string_view kReviewSuffix = ".review";
constexpr std::size_t kDeviceIdLength = 16;
// The bytes of work per byte of a log: the bytes, and the events read from them.
constexpr unsigned kLogMemoryPerByte = 3;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The path without "." and ".." parts and doubled slashes; `path` is absolute.
std::string CleanPath(const std::string& path) {
  std::vector<std::string_view> parts;
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
    if (part.empty() || part == ".") {
      continue;
    }
    if (part == "..") {
      if (!parts.empty()) {
        parts.pop_back();
      }
      continue;
    }
    parts.push_back(part);
  }
  std::string clean;
  for (std::string_view part : parts) {
    clean += '/';
    clean += part;
  }
  return clean.empty() ? "/" : clean;
}

std::string AbsolutePath(const std::string& path) {
  if (char* resolved = ::realpath(path.c_str(), nullptr)) {
    std::string absolute(resolved);
    std::free(resolved);
    return absolute;
  }
  if (!path.empty() && path[0] == '/') {
    return CleanPath(path);
  }
  std::array<char, PATH_MAX> here{};
  const std::string current = ::getcwd(here.data(), here.size()) != nullptr ? here.data() : "/";
  return CleanPath(current + '/' + path);
}

// The path as UTF-16 for its hash: UTF-8 as Qt reads file names, each byte by itself when it is
// no UTF-8.
std::u16string PathText(const std::string& path) {
  if (std::optional<std::u16string> text = FromUtf8(path)) {
    return *text;
  }
  return std::u16string(path.begin(), path.end());
}

std::string Narrow(std::u16string_view ascii) {
  return std::string(ascii.begin(), ascii.end());
}

int MakeFolders(const std::string& path, mode_t mode) {
  if (::mkdir(path.c_str(), mode) == 0 || errno == EEXIST) {
    return 0;
  }
  if (errno != ENOENT) {
    return errno;
  }
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) {
    return ENOENT;
  }
  if (const int error = MakeFolders(path.substr(0, slash), mode); error != 0) {
    return error;
  }
  return ::mkdir(path.c_str(), mode) == 0 || errno == EEXIST ? 0 : errno;
}

std::optional<std::string> ReadDeviceFile(const std::string& path) {
  FileReadResult read = ReadRegularFile(path, 1);
  if (const auto* content = std::get_if<FileContent>(&read)) {
    std::string_view text = content->View();
    if (text.ends_with('\n')) {
      text.remove_suffix(1);
    }
    if (IsDeviceId(text)) {
      return std::string(text);
    }
  }
  return std::nullopt;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Cuts off a last line without its LF; 0 when done or none was there. With a `syncer`, the
// lines this program handed it are on the disk before the log is cut.
int CutTornTail(int fd, off_t size, ReviewLogSyncer* syncer) {
  char last = '\n';
  if (size == 0) {
    return 0;
  }
  if (::pread(fd, &last, 1, size - 1) != 1) {
    return errno != 0 ? errno : EIO;
  }
  if (last == '\n') {
    return 0;
  }
  if (syncer != nullptr) {
    syncer->WaitForAll();
  }
  std::array<char, 65536> chunk{};
  off_t end = size;
  while (end > 0) {
    const off_t from = std::max<off_t>(0, end - static_cast<off_t>(chunk.size()));
    const auto length = static_cast<std::size_t>(end - from);
    if (::pread(fd, chunk.data(), length, from) != static_cast<ssize_t>(length)) {
      return errno != 0 ? errno : EIO;
    }
    const std::string_view piece(chunk.data(), length);
    if (const std::size_t lf = piece.rfind('\n'); lf != std::string_view::npos) {
      return ::ftruncate(fd, from + static_cast<off_t>(lf) + 1) == 0 ? 0 : errno;
    }
    end = from;
  }
  return ::ftruncate(fd, 0) == 0 ? 0 : errno;
}

// A log's bytes, read straight into the text the replay keeps rather than copied there from a
// buffer; a log cut short meanwhile gives what is there. Nothing for one that is not a regular
// file or too large for the machine's memory.
std::optional<std::string> ReadLog(const std::string& path) {
  auto opened = OpenRegularFile(path, kLogMemoryPerByte);
  const auto* file = std::get_if<OpenedFile>(&opened);
  if (file == nullptr) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(file->Size()), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t read = ::pread(file->Descriptor(), bytes.data() + got, bytes.size() - got,
                                 static_cast<off_t>(got));
    if (read < 0 && errno == EINTR) {
      continue;
    }
    if (read <= 0) {
      break;
    }
    got += static_cast<std::size_t>(read);
  }
  bytes.resize(got);
  return bytes;
}

std::vector<std::string> LogNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.ends_with(kLogSuffix) && IsDeviceId(name.substr(0, name.size() - kLogSuffix.size()))) {
      names.emplace_back(name);
    }
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string ReviewStateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  const std::string base =
      state != nullptr && state[0] == '/' ? std::string(state) : HomeFolder() + "/.local/state";
  return CleanPath(base + "/Wordkit");
}

ReviewLogPlaces PlacesOfBook(const std::string& bookPath, const std::string& stateFolder) {
  ReviewLogPlaces places;
  places.book = AbsolutePath(bookPath);
  const std::size_t slash = places.book.rfind('/');
  std::string name = places.book.substr(slash + 1);
  if (name.size() > kNoteSuffix.size() && name.ends_with(kNoteSuffix)) {
    name.resize(name.size() - kNoteSuffix.size());
  }
  places.besideBook = places.book.substr(0, slash + 1) + name + std::string(kReviewSuffix);
  places.fallback = stateFolder + '/' + Narrow(ReviewFileName(PathText(places.book)));
  return places;
}

bool IsDeviceId(std::string_view name) {
  return name.size() == kDeviceIdLength && std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::optional<std::string> DeviceId(const std::string& stateFolder, int& error) {
  const std::string path = stateFolder + "/device";
  if (std::optional<std::string> id = ReadDeviceFile(path)) {
    return id;
  }
  if ((error = MakeFolders(stateFolder, 0700)) != 0) {
    return std::nullopt;
  }
  std::array<unsigned char, kDeviceIdLength / 2> random{};
  if (::getrandom(random.data(), random.size(), 0) != static_cast<ssize_t>(random.size())) {
    error = errno;
    return std::nullopt;
  }
  std::string id;
  for (unsigned char byte : random) {
    constexpr char kHex[] = "0123456789abcdef";
    id += kHex[byte >> 4];
    id += kHex[byte & 0xF];
  }
  // Written whole under a name of its own, then given its name: a damaged file is replaced,
  // but one that another program made meanwhile is kept, and its id is everybody's.
  std::string temporary = stateFolder + "/.device.XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  const bool written = WriteAll(fd, id + '\n') && ::fsync(fd) == 0;
  error = written ? 0 : errno;
  ::close(fd);
  if (written) {
    // A file in the way that another program made meanwhile reads well now and is kept. It is
    // read after it is seen: one linked between a read and the look would pass for damaged.
    struct stat status {};
    const bool damaged = ::lstat(path.c_str(), &status) == 0 && !ReadDeviceFile(path);
    if (damaged ? ::rename(temporary.c_str(), path.c_str()) != 0
                : ::link(temporary.c_str(), path.c_str()) != 0 && errno != EEXIST) {
      error = errno;
    }
  }
  ::unlink(temporary.c_str());  // gone already when it was renamed
  if (error != 0) {
    return std::nullopt;
  }
  if (std::optional<std::string> agreed = ReadDeviceFile(path)) {
    return agreed;
  }
  error = EIO;
  return std::nullopt;
}

std::vector<ReviewLogText> ReadReviewLogs(const std::string& folder) {
  std::vector<ReviewLogText> logs;
  for (const std::string& name : LogNames(folder)) {
    if (std::optional<std::string> bytes = ReadLog(folder + '/' + name)) {
      logs.push_back({name.substr(0, name.size() - kLogSuffix.size()), std::move(*bytes)});
    }
  }
  return logs;
}

int AppendReviewLines(const std::string& folder, const std::string& device, std::string_view lines,
                      ReviewLogSyncer* syncer) {
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    return errno;
  }
  const std::string path = folder + '/' + device + std::string(kLogSuffix);
  constexpr int kFlags = O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  bool made = true;
  int fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
  if (fd < 0 && errno == EEXIST) {
    made = false;
    fd = ::open(path.c_str(), kFlags);
  }
  if (fd < 0) {
    return errno;
  }
  Descriptor log(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    return errno;
  }
  if (!S_ISREG(status.st_mode)) {
    return EINVAL;
  }
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      return errno;
    }
  }
  // The size under the lock: another program of this user may have appended meanwhile.
  if (::fstat(fd, &status) != 0) {
    return errno;
  }
  if (const int error = CutTornTail(fd, status.st_size, syncer); error != 0) {
    return error;
  }
  if (!WriteAll(fd, lines)) {
    return errno;
  }
  // The new file's name reaches the disk with the folder, after the file's lines.
  Descriptor folderFd(made ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
  if (syncer != nullptr) {
    // The lock keeps lines whole and cuts from crossing writes; the sync needs none of it, and
    // a descriptor handed over would hold it until then.
    ::flock(fd, LOCK_UN);
    syncer->Add(log.release(), folderFd.release(), path);
    return 0;
  }
  if (::fdatasync(fd) != 0) {
    return errno;
  }
  if (folderFd.get() >= 0) {
    ::fsync(folderFd.get());
  }
  return 0;
}

std::vector<std::pair<std::string, FileIdentity>> LookAtReviewLogs(
    const std::vector<std::string>& folders) {
  std::vector<std::pair<std::string, FileIdentity>> seen;
  for (const std::string& folder : folders) {
    for (const std::string& name : LogNames(folder)) {
      std::string path = folder + '/' + name;
      FileIdentity identity = IdentityOfPath(path);
      seen.emplace_back(std::move(path), identity);
    }
  }
  return seen;
}

int SetFileAside(const std::string& path, const std::string& suffix) {
  std::string aside = path + suffix;
  for (int n = 2; n < 1000; ++n) {
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      return 0;
    }
    if (errno == EINVAL) {  // a file system without the flag: the same through a link
      if (::link(path.c_str(), aside.c_str()) == 0) {
        return ::unlink(path.c_str()) == 0 ? 0 : errno;
      }
    }
    if (errno != EEXIST) {
      return errno;
    }
    aside = path + suffix + '.' + std::to_string(n);
  }
  return EEXIST;
}

}  // namespace wordkit
