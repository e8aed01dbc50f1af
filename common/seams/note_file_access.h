// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/note_file_bytes.h"
#include "files/file_identity.h"
#include "seams/file_error.h"

namespace wordkit {

struct FileRead {
  std::optional<NoteFileBytes> bytes;  // the whole file, or nothing when it could not be read
  FileError error;                     // why, when bytes is empty
  FileStamp stamp = {};                // of the file the bytes came from
  bool changedWhileRead = false;       // its size, times or identity were not the same after
};

// Whether a read gave a book that is whole: it did not change while it was read, and does not
// look cut (NoteFileLooksCut). A failed read counts as settled: its error tells.
bool IsSettled(const FileRead& read);

// Held while a writer reads, merges and writes one note file; released when it goes.
class NoteFileWriteLock {
 public:
  virtual ~NoteFileWriteLock() = default;
};

struct NoteFileLocking {
  std::unique_ptr<NoteFileWriteLock> lock;  // nothing when it was not taken
  bool busy = false;                        // another writer held it for the whole wait
  FileError error;                          // why otherwise
  bool byReader = false;                    // busy, held by a program that may only read the book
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
  // ReadAll held to a book that is whole. A file that changed while it was read, or that looks
  // cut (NoteFileLooksCut: a writer such as cp caught halfway), is read again once it has been
  // quiet for a moment; when it is still so, no bytes, with the problem BeingWritten. A file
  // that cannot be read at all gives ReadAll's error.
  FileRead ReadSettled(std::u16string_view path);
  // Returns once the file has kept its size and times for a moment, or after a few seconds at
  // most. By default at once.
  virtual void WaitUntilQuiet(std::u16string_view /*path*/) {}
  // Nothing on success, otherwise why the file was not written.
  virtual std::optional<FileError> WriteAll(std::u16string_view path, std::string_view bytes) = 0;
  // The same for a file given as consecutive parts, so that a big file need not be joined in
  // memory first; by default the parts are joined and written with WriteAll.
  virtual std::optional<FileError> WriteParts(std::u16string_view path,
                                              std::span<const std::string_view> parts);
  // Copies a file to a new one beside it; a file already at `to` is never replaced (NameTaken).
  // The copy has the original's owner, group and mode, or is the user's alone (0600).
  virtual FileCopy CopyToNewFile(std::u16string_view from, std::u16string_view to) = 0;
  // Whether the two names lead to one file (a link, or a hard link, to the other); by default,
  // whether they are the same name.
  virtual bool SameFile(std::u16string_view first, std::u16string_view second) {
    return first == second;
  }

  // The lock that every writer of note files takes for its read, merge and write; by default
  // there are no other writers and it is always taken.
  virtual NoteFileLocking LockForWriting(std::u16string_view path);
  // Whether the file still holds what `stamp` was taken of (a read's stamp, or StampWritten's);
  // the stamp may be brought up to date on the way.
  virtual FileState Compare(std::u16string_view path, FileStamp& stamp);
  // The stamp of the file just written with `parts`, taken while the lock is held.
  virtual FileStamp StampWritten(std::u16string_view path, std::span<const std::string_view> parts);
};

inline NoteFileLocking NoteFileAccess::LockForWriting(std::u16string_view) {
  return {std::make_unique<NoteFileWriteLock>(), false, {}};
}

inline FileState NoteFileAccess::Compare(std::u16string_view, FileStamp&) {
  return FileState::Same;
}

inline FileStamp NoteFileAccess::StampWritten(std::u16string_view,
                                              std::span<const std::string_view>) {
  return {};
}

inline std::optional<FileError> NoteFileAccess::WriteParts(
    std::u16string_view path, std::span<const std::string_view> parts) {
  std::string joined;
  for (std::string_view part : parts) {
    joined += part;
  }
  return WriteAll(path, joined);
}

}  // namespace wordkit
