#include "wordnote/file_access.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace wordkit::wordnote {
namespace {

FileProblem Failed(const char* doing, int error) {
  return FileProblem{std::string(doing) + ": " + std::strerror(error)};
}

// Closes the descriptor and removes the temporary file unless it was moved into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string pattern) : path_(std::move(pattern)) {
    std::vector<char> name(path_.begin(), path_.end());
    name.push_back('\0');
    fd_ = mkstemp(name.data());
    path_ = name.data();
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    Close();
    unlink(path_.c_str());
  }

  bool Opened() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  const std::string& Path() const { return path_; }
  int Close() {
    int result = fd_ >= 0 ? close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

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

mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

bool LinksUnsupported(int error) {
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS ||
         error == EXDEV || error == EMLINK;
}

}  // namespace

FileBytes::FileBytes(FileBytes&& other) noexcept
    : mapped_(std::exchange(other.mapped_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      read_(std::move(other.read_)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
  std::swap(mapped_, other.mapped_);
  std::swap(size_, other.size_);
  std::swap(read_, other.read_);
  return *this;
}

FileBytes::~FileBytes() {
  if (mapped_ != nullptr) {
    munmap(const_cast<char*>(mapped_), size_);
  }
}

std::variant<FileBytes, FileProblem> ReadWholeFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return Failed("cannot open", errno);
  }
  FileBytes file;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    auto size = static_cast<std::size_t>(info.st_size);
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapped != MAP_FAILED) {
      close(fd);
      file.mapped_ = static_cast<const char*>(mapped);
      file.size_ = size;
      return file;
    }
  }
  // Pipes, devices, empty files (which may still hold something, as in /proc) and files
  // that cannot be mapped are read in pieces.
  std::string& bytes = file.read_;
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      bytes.resize(bytes.size() * 2 + (1 << 16));
    }
    ssize_t got = read(fd, bytes.data() + used, bytes.size() - used);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      int error = errno;
      close(fd);
      return Failed("cannot read", error);
    }
    if (got == 0) {
      break;
    }
    used += static_cast<std::size_t>(got);
  }
  bytes.resize(used);
  close(fd);
  return file;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

std::variant<std::monostate, FileProblem> WriteFileAtomically(const std::string& path,
                                                              std::string_view bytes,
                                                              bool replace) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path target = path;
  if (replace && fs::is_symlink(target, error)) {
    target = fs::weakly_canonical(target, error);
    if (error) {
      return Failed("cannot follow the link", error.value());
    }
  }
  if (!replace && FileExists(target.string())) {
    return FileProblem{"exists already; add --force to replace it"};
  }
  struct stat old {};
  mode_t mode =
      stat(target.c_str(), &old) == 0 ? static_cast<mode_t>(old.st_mode & 07777) : NewFileMode();
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::string name(1, '.');
  name += target.filename().string();
  name += ".XXXXXX";
  TemporaryFile temporary((folder / name).string());
  if (!temporary.Opened()) {
    return Failed("cannot create a file in its folder", errno);
  }
  if (fchmod(temporary.Descriptor(), mode) != 0 || !WriteAll(temporary.Descriptor(), bytes) ||
      fsync(temporary.Descriptor()) != 0) {
    return Failed("cannot write", errno);
  }
  if (temporary.Close() != 0) {
    return Failed("cannot write", errno);
  }
  if (replace) {
    if (rename(temporary.Path().c_str(), target.c_str()) != 0) {
      return Failed("cannot replace", errno);
    }
    return {};
  }
  // A hard link puts the file in place only when the name is still free.
  if (link(temporary.Path().c_str(), target.c_str()) == 0) {
    return {};
  }
  int linkError = errno;
  if (linkError == EEXIST) {
    return FileProblem{"exists already; add --force to replace it"};
  }
  if (!LinksUnsupported(linkError)) {
    return Failed("cannot create", linkError);
  }
  if (FileExists(target.string())) {
    return FileProblem{"exists already; add --force to replace it"};
  }
  if (rename(temporary.Path().c_str(), target.c_str()) != 0) {
    return Failed("cannot create", errno);
  }
  return {};
}

}  // namespace wordkit::wordnote
