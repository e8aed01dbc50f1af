// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

#include "seams/note_file_access.h"

namespace wordkit {

// Note files on disk. Reading takes the whole file, of regular files only (a FIFO is never
// waited for) and only when the machine's memory can hold it; writing goes through a temporary file
// beside the target that replaces it only once every byte is written, so a failed, full or
// interrupted save leaves the previous file whole.
class QtNoteFileAccess : public NoteFileAccess {
 public:
  // How long a file must keep its size and times to count as quiet, and the longest wait.
  static constexpr std::chrono::milliseconds kQuiet{250};
  static constexpr std::chrono::milliseconds kLongestQuietWait{3000};

  FileRead ReadAll(std::u16string_view path) override;
  std::optional<FileError> WriteAll(std::u16string_view path, std::string_view bytes) override;
  std::optional<FileError> WriteParts(std::u16string_view path,
                                      std::span<const std::string_view> parts) override;
  FileCopy CopyToNewFile(std::u16string_view from, std::u16string_view to) override;
  bool SameFile(std::u16string_view first, std::u16string_view second) override;
  // Asks the file's size and times again and again, the windows answering meanwhile.
  void WaitUntilQuiet(std::u16string_view path) override;

  // In qt_note_file_sharing.cpp: the writers' lock and the stamps of the files they read and
  // write.
  NoteFileLocking LockForWriting(std::u16string_view path) override;
  FileState Compare(std::u16string_view path, FileStamp& stamp) override;
  FileStamp StampWritten(std::u16string_view path,
                         std::span<const std::string_view> parts) override;

 private:
  // The identity of the file last written, taken through its own descriptor once it had its
  // name: the path may name another writer's file a moment later.
  struct Written {
    std::u16string path;
    FileIdentity identity;
  };
  Written written_;
};

// The stamp of bytes just read from a file whose identity was taken when it was opened.
FileStamp StampOfRead(const FileIdentity& opened, std::int64_t openedNs, std::string_view bytes);

}  // namespace wordkit
