#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/note_file_bytes.h"
#include "seams/file_error.h"

namespace wordkit {

struct FileRead {
  std::optional<NoteFileBytes> bytes;  // the whole file, or nothing when it could not be read
  FileError error;                     // why, when bytes is empty
};

struct FileCopy {
  enum class Result { Copied, NameTaken, Failed };
  Result result = Result::Failed;
  FileError error;  // why, when Failed
};

// Reading and writing whole note files. The Qt implementation writes all or nothing: a failed
// write leaves the previous file as it was.
class NoteFileAccess {
 public:
  virtual ~NoteFileAccess() = default;
  virtual FileRead ReadAll(std::u16string_view path) = 0;
  // Nothing on success, otherwise why the file was not written.
  virtual std::optional<FileError> WriteAll(std::u16string_view path, std::string_view bytes) = 0;
  // Copies a file to a new one beside it; a file already at `to` is never replaced (NameTaken).
  virtual FileCopy CopyToNewFile(std::u16string_view from, std::u16string_view to) = 0;
};

}  // namespace wordkit
