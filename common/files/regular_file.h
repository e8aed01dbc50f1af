// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace wordkit {

// The bytes of a file, copied into memory of their own: a file cut short or changed while it
// is read gives the bytes that were there, never a signal. The bytes start on an address fit
// for UTF-16 units, so a note file can be read in place.
class FileContent {
 public:
  FileContent() = default;
  std::string_view View() const { return {data_.get(), size_}; }

 private:
  friend class ContentReader;
  struct Free {
    void operator()(char* bytes) const;
  };
  std::unique_ptr<char[], Free> data_;
  std::size_t size_ = 0;
};

enum class FileRefusal {
  CannotOpen,  // the system's reason in `error`
  Folder,
  NotRegular,  // a device, FIFO or socket
  TooLarge,    // `size` bytes would need more than the machine's `memory`
  CannotRead,  // the system's reason in `error`
};

struct FileReadFailure {
  FileRefusal refusal = FileRefusal::CannotRead;
  int error = 0;
  std::uint64_t size = 0;
  std::uint64_t memory = 0;
};

using FileReadResult = std::variant<FileContent, FileReadFailure>;

// The physical memory of the machine, in bytes.
std::uint64_t PhysicalMemory();

// A regular file open for reading, closed when this goes.
class OpenedFile {
 public:
  OpenedFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  OpenedFile(OpenedFile&& other) noexcept : OpenedFile(std::move(other), other.size_) {}
  OpenedFile(OpenedFile&& other, std::uint64_t size) noexcept : fd_(other.fd_), size_(size) {
    other.fd_ = -1;
  }
  OpenedFile& operator=(OpenedFile&&) = delete;
  OpenedFile(const OpenedFile&) = delete;
  ~OpenedFile();

  int Descriptor() const { return fd_; }
  std::uint64_t Size() const { return size_; }  // as it was when opened

 private:
  int fd_;
  std::uint64_t size_;
};

// The largest input whose work, `memoryPerByte` bytes for each of its bytes, fits in the
// machine's memory.
std::uint64_t InputLimit(unsigned memoryPerByte);

// Opens a regular file for reading under the rules of ReadRegularFile, reading nothing.
std::variant<OpenedFile, FileReadFailure> OpenRegularFile(const std::string& path,
                                                          unsigned memoryPerByte);

// Reads an opened file to its end, from where it stands: a file cut short or grown since it
// was opened gives the bytes it holds now.
FileReadResult ReadOpenedFile(const OpenedFile& file, unsigned memoryPerByte);

// Reads a regular file whole. Anything else is refused without waiting (a FIFO with no writer
// is never opened for long), and so is a file that, with `memoryPerByte` bytes of work for
// each of its bytes, would not fit in the machine's memory: checked from its size before
// reading, and again while reading one that grows or tells no size.
FileReadResult ReadRegularFile(const std::string& path, unsigned memoryPerByte);

// Reads an open descriptor (standard input) to its end, within the same memory bound.
FileReadResult ReadToEnd(int fd, unsigned memoryPerByte);

}  // namespace wordkit
