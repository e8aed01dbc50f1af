// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordnote/file_access.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "core/note_file_bytes.h"
#include "core/translation.h"
#include "files/file_identity.h"
#include "files/write_lock.h"

namespace wordkit::wordnote {
namespace {

constexpr int kMaxLinks = 40;

// `doing` is a text of the catalogue, %1 in it the system's reason.
FileFailure Failed(const std::string& doing, int error) {
  return FileFailure{Filled(doing, {std::strerror(error)})};
}

std::string Mebibytes(std::uint64_t bytes) {
  return Filled(Tr("%1 MiB"), {std::to_string((bytes + (1 << 20) - 1) >> 20)});
}

FileFailure ProblemOf(const FileReadFailure& failure) {
  switch (failure.refusal) {
    case FileRefusal::CannotOpen:
      return Failed(Tr("cannot open: %1"), failure.error);
    case FileRefusal::Folder:
      return FileFailure{Tr("is a folder, not a file")};
    case FileRefusal::NotRegular:
      return FileFailure{
          Tr("is not a regular file (a device, FIFO or socket); give a file, or - "
             "for standard input")};
    case FileRefusal::TooLarge:
      return FileFailure{
          Filled(Tr("is too large for this machine's memory (at least %1 to read, %2 of memory)"),
                 {Mebibytes(failure.size), Mebibytes(failure.memory)})};
    case FileRefusal::CannotRead:
      break;
  }
  return Failed(Tr("cannot read: %1"), failure.error);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  return path;
}

mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

FileFailure Exists() {
  return FileFailure{Tr("exists already; add --force to replace it")};
}

// Where the bytes go: the output's name with its links followed.
struct Target {
  std::string path;
  bool exists = false;
  mode_t mode = 0;
};

std::optional<FileFailure> FolderProblem(const std::string& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) {
    if (errno == ENOENT) {
      return FileFailure{Filled(Tr("the folder '%1' does not exist"), {folder})};
    }
    if (errno != ENOTDIR) {
      return FileFailure{
          Filled(Tr("cannot use the folder '%1': %2"), {folder, std::strerror(errno)})};
    }
  }
  if (!S_ISDIR(info.st_mode)) {
    return FileFailure{Filled(Tr("'%1' is not a folder"), {folder})};
  }
  return std::nullopt;
}

std::variant<Target, FileFailure> ResolveOutput(const std::string& path, bool replace) {
  if (!path.empty() && path.back() == '/') {
    const std::string folder = WithoutTrailingSlashes(path);
    if (auto problem = FolderProblem(folder)) {
      problem->what = Filled(Tr("%1; -o needs the name of a file"), {problem->what});
      return *problem;
    }
    return FileFailure{Tr("is a folder; -o needs the name of a file")};
  }
  std::string current = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0) {
      if (errno != ENOENT && errno != ENOTDIR) {
        return Failed(Tr("cannot use: %1"), errno);
      }
      if (auto problem = FolderProblem(FolderOf(current))) {
        return *problem;
      }
      return Target{current, false, NewFileMode()};
    }
    if (S_ISLNK(info.st_mode)) {
      if (!replace) {
        return Exists();
      }
      std::vector<char> target(static_cast<std::size_t>(info.st_size) + 256);
      const ssize_t length = readlink(current.c_str(), target.data(), target.size());
      if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
        return Failed(Tr("cannot follow the link: %1"), length < 0 ? errno : ENAMETOOLONG);
      }
      std::string next(target.data(), static_cast<std::size_t>(length));
      current = next.starts_with('/') ? next : FolderOf(current) + "/" + next;
      continue;
    }
    if (S_ISDIR(info.st_mode)) {
      return FileFailure{Tr("is a folder; -o needs the name of a file")};
    }
    if (!S_ISREG(info.st_mode)) {
      return FileFailure{
          Tr("is not a regular file (a device, FIFO or socket); only a regular file is replaced")};
    }
    if (!replace) {
      return Exists();
    }
    return Target{current, true, static_cast<mode_t>(info.st_mode & 07777)};
  }
  return FileFailure{Tr("cannot follow the link: too many levels of links")};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A hidden name beside the target that nothing holds yet, for a moment only.
std::string HiddenName(const Target& target) {
  unsigned long long random = 0;
  if (getrandom(&random, sizeof random, 0) != sizeof random) {
    random = static_cast<unsigned long long>(getpid()) << 20 ^
             static_cast<unsigned long long>(time(nullptr));
  }
  char suffix[20];
  std::snprintf(suffix, sizeof suffix, ".%012llx", random & 0xFFFFFFFFFFFFull);
  return FolderOf(target.path) + "/." + NameOf(target.path) + suffix;
}

// Gives the written file its final name: a new name only while it is free, an existing
// file replaced in one step.
std::variant<std::monostate, FileFailure> Place(const std::string& from, int linkFlags,
                                                const Target& target) {
  if (!target.exists) {
    if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, target.path.c_str(), linkFlags) == 0) {
      return {};
    }
    return errno == EEXIST ? std::variant<std::monostate, FileFailure>(Exists())
                           : Failed(Tr("cannot create: %1"), errno);
  }
  for (int attempt = 0;; ++attempt) {
    const std::string hidden = HiddenName(target);
    if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, hidden.c_str(), linkFlags) != 0) {
      if (errno == EEXIST && attempt < 100) {
        continue;
      }
      return Failed(Tr("cannot replace: %1"), errno);
    }
    if (rename(hidden.c_str(), target.path.c_str()) != 0) {
      int error = errno;
      unlink(hidden.c_str());
      return Failed(Tr("cannot replace: %1"), error);
    }
    return {};
  }
}

bool UnnamedFilesUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

}  // namespace

std::variant<FileContent, FileFailure> ReadInput(const std::string& path, unsigned memoryPerByte) {
  FileReadResult read = path == kStandardStream ? ReadToEnd(STDIN_FILENO, memoryPerByte)
                                                : ReadRegularFile(path, memoryPerByte);
  if (auto* failure = std::get_if<FileReadFailure>(&read)) {
    return ProblemOf(*failure);
  }
  return std::move(std::get<FileContent>(read));
}

namespace {

// Whether the file's bytes look cut; nothing when it cannot be looked at (its read says why).
std::optional<bool> LooksCut(const std::string& path) {
  auto opened = OpenRegularFile(path, 1);
  if (!std::holds_alternative<OpenedFile>(opened)) {
    return std::nullopt;
  }
  const OpenedFile& file = std::get<OpenedFile>(opened);
  char first[2] = {};
  char last[2] = {};
  const std::uint64_t size = file.Size();
  const ssize_t firstGot = pread(file.Descriptor(), first, 2, 0);
  const ssize_t lastGot =
      size >= 2 ? pread(file.Descriptor(), last, 2, static_cast<off_t>(size - 2)) : 0;
  if (firstGot < 0 || lastGot < 0) {
    return std::nullopt;
  }
  return NoteFileLooksCut(size, {first, static_cast<std::size_t>(firstGot)},
                          {last, static_cast<std::size_t>(lastGot)});
}

constexpr auto kQuiet = std::chrono::milliseconds(250);
constexpr auto kLongestQuietWait = std::chrono::milliseconds(3000);

void WaitUntilQuiet(const std::string& path) {
  FileIdentity last = IdentityOfPath(path);
  const auto deadline = std::chrono::steady_clock::now() + kLongestQuietWait;
  auto since = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const FileIdentity now = IdentityOfPath(path);
    const auto at = std::chrono::steady_clock::now();
    if (now != last) {
      last = now;
      since = at;
    } else if (at - since >= kQuiet) {
      return;
    }
  }
}

}  // namespace

SettledInput SettledNoteInput(const std::string& path) {
  for (int look = 0;; ++look) {
    const FileIdentity identity = IdentityOfPath(path);
    const bool cut = LooksCut(path) == true;
    if (!cut || look > 0) {
      return {identity, cut};
    }
    WaitUntilQuiet(path);
  }
}

bool InputChangedSince(const std::string& path, const FileIdentity& identity) {
  return IdentityOfPath(path) != identity;
}

std::variant<std::monostate, FileFailure> CheckOutput(const std::string& path, bool replace) {
  auto target = ResolveOutput(path, replace);
  if (auto* problem = std::get_if<FileFailure>(&target)) {
    return *problem;
  }
  return {};
}

std::variant<NoteFileBytes, FileFailure> ReadNoteInput(const std::string& path,
                                                       unsigned memoryPerByte) {
  int fd = STDIN_FILENO;
  std::uint64_t expected = 0;
  std::optional<OpenedFile> opened;
  if (path != kStandardStream) {
    auto open = OpenRegularFile(path, memoryPerByte);
    if (auto* failure = std::get_if<FileReadFailure>(&open)) {
      return ProblemOf(*failure);
    }
    opened.emplace(std::move(std::get<OpenedFile>(open)));
    fd = opened->Descriptor();
    expected = opened->Size();
  }
  // One byte more than the size shows at once when the file grows, or tells no size.
  const std::uint64_t limit = InputLimit(memoryPerByte);
  NoteFileBytes bytes;
  std::size_t used = 0;
  bytes.resize(
      static_cast<std::size_t>(std::min(limit, std::max<std::uint64_t>(expected + 1, 1 << 16))));
  for (;;) {
    if (used == bytes.size()) {
      if (bytes.size() >= limit) {
        FileReadFailure failure{FileRefusal::TooLarge, 0, limit + 1, PhysicalMemory()};
        return ProblemOf(failure);
      }
      bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(limit, bytes.size() * 2)));
    }
    const ssize_t got = read(fd, bytes.data() + used, bytes.size() - used);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return Failed(Tr("cannot read: %1"), errno);
    }
    if (got == 0) {
      break;
    }
    used += static_cast<std::size_t>(got);
  }
  bytes.resize(used);
  return bytes;
}

std::variant<std::unique_ptr<InputFile>, FileFailure> InputFile::Open(const std::string& path,
                                                                      unsigned memoryPerByte) {
  auto open = OpenRegularFile(path, memoryPerByte);
  if (auto* failure = std::get_if<FileReadFailure>(&open)) {
    return ProblemOf(*failure);
  }
  return std::unique_ptr<InputFile>(
      new InputFile(std::move(std::get<OpenedFile>(open)), memoryPerByte));
}

std::optional<std::size_t> InputFile::ReadAt(std::size_t offset, char* into, std::size_t room,
                                             std::string& failure) {
  for (;;) {
    ssize_t got = pread(file_.Descriptor(), into, room, static_cast<off_t>(offset));
    if (got >= 0) {
      return static_cast<std::size_t>(got);
    }
    if (errno != EINTR) {
      failure = Failed(Tr("cannot read: %1"), errno).what;
      return std::nullopt;
    }
  }
}

std::variant<FileContent, FileFailure> InputFile::ReadWhole() {
  FileReadResult read = ReadOpenedFile(file_, memoryPerByte_);  // pread left it at the start
  if (auto* failure = std::get_if<FileReadFailure>(&read)) {
    return ProblemOf(*failure);
  }
  return std::move(std::get<FileContent>(read));
}

struct AtomicFile::State {
  Target target;
  int fd = -1;
  std::string unnamed;  // /proc/self/fd/N of a file without a name, or empty
  std::string hidden;   // else the hidden file beside the target
  int error = 0;        // of the first write that failed
  bool placed = false;

  ~State() {
    if (fd >= 0) {
      close(fd);
    }
    if (!hidden.empty() && !(placed && target.exists)) {
      unlink(hidden.c_str());  // after a link, the output keeps the file
    }
  }
};

AtomicFile::AtomicFile(std::unique_ptr<State> state) : state_(std::move(state)) {}
AtomicFile::~AtomicFile() = default;

std::variant<std::unique_ptr<AtomicFile>, FileFailure> AtomicFile::Open(const std::string& path,
                                                                        bool replace) {
  auto resolved = ResolveOutput(path, replace);
  if (auto* problem = std::get_if<FileFailure>(&resolved)) {
    return *problem;
  }
  auto state = std::make_unique<State>();
  state->target = std::get<Target>(resolved);
  const std::string folder = FolderOf(state->target.path);
  state->fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (state->fd < 0 && !UnnamedFilesUnsupported(errno)) {
    return Failed(Tr("cannot create a file in its folder: %1"), errno);
  }
  if (state->fd >= 0) {
    // Naming the file through /proc needs no privilege, unlike AT_EMPTY_PATH.
    state->unnamed = "/proc/self/fd/" + std::to_string(state->fd);
    if (access(state->unnamed.c_str(), F_OK) != 0) {
      close(state->fd);
      state->fd = -1;
      state->unnamed.clear();
    }
  }
  if (state->fd < 0) {
    // Where unnamed files cannot be made or named: a hidden file beside the target, removed
    // again on every failure.
    std::string name = folder + "/." + NameOf(state->target.path) + ".XXXXXX";
    state->fd = mkstemp(name.data());
    if (state->fd < 0) {
      return Failed(Tr("cannot create a file in its folder: %1"), errno);
    }
    state->hidden = std::move(name);
  }
  if (fchmod(state->fd, state->target.mode) != 0) {
    return Failed(Tr("cannot write: %1"), errno);
  }
  return std::unique_ptr<AtomicFile>(new AtomicFile(std::move(state)));
}

bool AtomicFile::Write(std::string_view bytes) {
  if (state_->error == 0 && !WriteAll(state_->fd, bytes)) {
    state_->error = errno != 0 ? errno : EIO;
  }
  return state_->error == 0;
}

std::variant<std::monostate, FileFailure> AtomicFile::Flush() {
  State& s = *state_;
  if (s.error != 0) {
    return Failed(Tr("cannot write: %1"), s.error);
  }
  if (fsync(s.fd) != 0) {
    return Failed(Tr("cannot write: %1"), errno);
  }
  return {};
}

std::variant<std::monostate, FileFailure> AtomicFile::FinishHoldingLock() {
  if (auto flushed = Flush(); std::holds_alternative<FileFailure>(flushed)) {
    return flushed;
  }
  return TakeName();
}

std::variant<std::monostate, FileFailure> AtomicFile::Finish() {
  State& s = *state_;
  if (auto flushed = Flush(); std::holds_alternative<FileFailure>(flushed)) {
    return flushed;
  }
  // The lock of every writer of note files, held while the output takes its name: an
  // editor's save of the same book comes before or after, and then takes in what this wrote.
  auto lock = LockForWriting(s.target.path);
  if (const auto* refused = std::get_if<WriteLockFailure>(&lock)) {
    if (refused->busy && refused->byReader) {
      return FileFailure{Tr("cannot write: a program that may only read it holds a lock on it")};
    }
    return refused->busy ? FileFailure{Tr("cannot write: another program is writing it")}
                         : Failed(Tr("cannot lock it for writing: %1"), refused->error);
  }
  return TakeName();
}

std::variant<std::monostate, FileFailure> AtomicFile::TakeName() {
  State& s = *state_;
  std::variant<std::monostate, FileFailure> result;
  if (!s.unnamed.empty()) {
    result = Place(s.unnamed, AT_SYMLINK_FOLLOW, s.target);
  } else {
    int closed = close(s.fd);
    s.fd = -1;
    if (closed != 0) {
      return Failed(Tr("cannot write: %1"), errno);
    }
    if (s.target.exists) {
      if (rename(s.hidden.c_str(), s.target.path.c_str()) != 0) {
        return Failed(Tr("cannot replace: %1"), errno);
      }
    } else {
      result = Place(s.hidden, 0, s.target);
    }
  }
  s.placed = std::holds_alternative<std::monostate>(result);
  return result;
}

std::variant<std::monostate, FileFailure> WriteFileAtomically(const std::string& path,
                                                              std::string_view bytes,
                                                              bool replace) {
  auto opened = AtomicFile::Open(path, replace);
  if (auto* problem = std::get_if<FileFailure>(&opened)) {
    return *problem;
  }
  AtomicFile& file = *std::get<std::unique_ptr<AtomicFile>>(opened);
  file.Write(bytes);
  return file.Finish();
}

}  // namespace wordkit::wordnote
