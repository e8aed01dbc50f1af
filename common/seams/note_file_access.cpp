// SPDX-License-Identifier: GPL-3.0-or-later
#include "seams/note_file_access.h"

#include "core/note_file_bytes.h"

namespace wordkit {
bool IsSettled(const FileRead& read) {
  return !read.bytes || (!read.changedWhileRead && !NoteFileLooksCut(read.bytes->Bytes()));
}

FileRead NoteFileAccess::ReadSettled(std::u16string_view path) {
  FileRead read = ReadAll(path);
  if (IsSettled(read)) {
    return read;
  }
  WaitUntilQuiet(path);
  read = ReadAll(path);
  if (IsSettled(read)) {
    return read;
  }
  return {std::nullopt, {FileProblem::BeingWritten, std::u16string(path), {}, 0}, {}, true};
}

}  // namespace wordkit
