#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace wordkit::wordnote {

struct FileProblem {
  std::string what;  // e.g. "cannot open: No such file or directory"
};

// The whole content of a file, mapped into memory when it is a regular file (a big word book
// then costs no copy) and read otherwise.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(FileBytes&& other) noexcept;
  FileBytes& operator=(FileBytes&& other) noexcept;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes();

  std::string_view View() const {
    return mapped_ != nullptr ? std::string_view(mapped_, size_) : read_;
  }

 private:
  friend std::variant<FileBytes, FileProblem> ReadWholeFile(const std::string& path);

  const char* mapped_ = nullptr;
  std::size_t size_ = 0;
  std::string read_;
};

std::variant<FileBytes, FileProblem> ReadWholeFile(const std::string& path);

bool FileExists(const std::string& path);

// Writes the bytes to a new file beside the path and moves it into place, so the path holds
// either what it held before or all of the bytes. An existing file is replaced only when
// `replace` is set; a symbolic link is followed, so the file it names is replaced.
std::variant<std::monostate, FileProblem> WriteFileAtomically(const std::string& path,
                                                              std::string_view bytes, bool replace);

}  // namespace wordkit::wordnote
