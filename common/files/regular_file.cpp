// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace wordkit {

void FileContent::Free::operator()(char* bytes) const {
  std::free(bytes);
}

// Fills a FileContent from a descriptor, growing the buffer without filling it first.
class ContentReader {
 public:
  ContentReader(int fd, std::uint64_t limit) : fd_(fd), limit_(limit) {}

  FileReadResult Read(std::uint64_t expected) {
    Reserve(std::min(std::max<std::uint64_t>(expected, kStep), limit_));
    for (;;) {
      if (content_.size_ == capacity_) {
        if (capacity_ >= limit_) {
          return FileReadFailure{FileRefusal::TooLarge, 0, limit_ + 1, 0};
        }
        Reserve(std::min(limit_, std::max(capacity_ * 2, capacity_ + kStep)));
      }
      const ssize_t got = read(fd_, content_.data_.get() + content_.size_,
                               static_cast<std::size_t>(capacity_ - content_.size_));
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got < 0) {
        return FileReadFailure{FileRefusal::CannotRead, errno, 0, 0};
      }
      if (got == 0) {
        return std::move(content_);
      }
      content_.size_ += static_cast<std::size_t>(got);
    }
  }

 private:
  static constexpr std::uint64_t kStep = 1 << 16;

  void Reserve(std::uint64_t capacity) {
    // Not filled with zeros before the bytes are read into it. Ordinary pages, not huge ones:
    // a fault on a huge page can wait tens of ms while the kernel makes one ready.
    const auto size = static_cast<std::size_t>(std::max<std::uint64_t>(capacity, 1));
    void* memory = std::malloc(size);
    if (memory == nullptr) {
      throw std::bad_alloc();
    }
    std::unique_ptr<char[], FileContent::Free> bigger(static_cast<char*>(memory));
    if (content_.size_ > 0) {
      std::memcpy(bigger.get(), content_.data_.get(), content_.size_);
    }
    content_.data_ = std::move(bigger);
    capacity_ = capacity;
  }

  int fd_;
  std::uint64_t limit_;
  std::uint64_t capacity_ = 0;
  FileContent content_;
};

namespace {

FileReadResult WithMemory(FileReadResult result) {
  if (auto* failure = std::get_if<FileReadFailure>(&result)) {
    if (failure->refusal == FileRefusal::TooLarge) {
      failure->memory = PhysicalMemory();
    }
  }
  return result;
}

}  // namespace

std::uint64_t PhysicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) {
    return UINT64_MAX;
  }
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

OpenedFile::~OpenedFile() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

std::uint64_t InputLimit(unsigned memoryPerByte) {
  return PhysicalMemory() / std::max(memoryPerByte, 1u);
}

std::variant<OpenedFile, FileReadFailure> OpenRegularFile(const std::string& path,
                                                          unsigned memoryPerByte) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer; whatever was opened is looked at
  // through the descriptor itself, so a name changed in between cannot slip through.
  OpenedFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), 0);
  if (file.Descriptor() < 0) {
    return FileReadFailure{FileRefusal::CannotOpen, errno, 0, 0};
  }
  struct stat info {};
  if (fstat(file.Descriptor(), &info) != 0) {
    return FileReadFailure{FileRefusal::CannotRead, errno, 0, 0};
  }
  if (S_ISDIR(info.st_mode)) {
    return FileReadFailure{FileRefusal::Folder, EISDIR, 0, 0};
  }
  if (!S_ISREG(info.st_mode)) {
    return FileReadFailure{FileRefusal::NotRegular, 0, 0, 0};
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > InputLimit(memoryPerByte)) {
    return FileReadFailure{FileRefusal::TooLarge, 0, size, PhysicalMemory()};
  }
  return OpenedFile(std::move(file), size);
}

FileReadResult ReadRegularFile(const std::string& path, unsigned memoryPerByte) {
  auto opened = OpenRegularFile(path, memoryPerByte);
  if (auto* failure = std::get_if<FileReadFailure>(&opened)) {
    return *failure;
  }
  return ReadOpenedFile(std::get<OpenedFile>(opened), memoryPerByte);
}

FileReadResult ReadOpenedFile(const OpenedFile& file, unsigned memoryPerByte) {
  // One byte more than the size shows at once when the file grows (or tells no size, as in
  // /proc) and saves a second read of zero bytes otherwise.
  return WithMemory(
      ContentReader(file.Descriptor(), InputLimit(memoryPerByte)).Read(file.Size() + 1));
}

FileReadResult ReadToEnd(int fd, unsigned memoryPerByte) {
  return WithMemory(ContentReader(fd, InputLimit(memoryPerByte)).Read(0));
}

}  // namespace wordkit
