#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "seams/file_error.h"

namespace wordkit {

struct FileRead {
  std::optional<std::string> bytes;  // the whole file, or nothing when it could not be read
  FileError error;                   // why, when bytes is empty
};

// Reading and writing whole note files. The Qt implementation writes all or nothing: a failed
// write leaves the previous file as it was.
class NoteFileAccess {
 public:
  virtual ~NoteFileAccess() = default;
  virtual FileRead ReadAll(std::u16string_view path) = 0;
  // Nothing on success, otherwise why the file was not written.
  virtual std::optional<FileError> WriteAll(std::u16string_view path, std::string_view bytes) = 0;
};

}  // namespace wordkit
