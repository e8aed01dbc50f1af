// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "seams/note_file_access.h"

namespace wordkit::test_support {

// Note files in memory. A path never put cannot be read; a path made to fail can be neither
// read nor written. A program that must not write note files calls ExpectNoWrites: a write
// then fails the test.
class MemoryNoteFiles final : public NoteFileAccess {
 public:
  // Another program's write as well: the file's stamp changes with it.
  void Put(std::u16string path, std::string bytes) {
    ++versions_[path];
    files_[std::move(path)] = std::move(bytes);
  }
  void Remove(std::u16string_view path) { files_.erase(std::u16string(path)); }
  // Another writer holds the writers' lock: it cannot be taken.
  void HoldLock(bool held) { lockHeld_ = held; }
  int Writes() const { return writes_; }
  // The bytes of the file, or nothing when there is none.
  std::optional<std::string> Bytes(std::u16string_view path) const {
    auto found = files_.find(std::u16string(path));
    return found == files_.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  void Fail(std::u16string path, FileProblem problem, std::u16string reason) {
    failing_[std::move(path)] = {problem, std::move(reason)};
  }
  void ExpectNoWrites() { writesExpected_ = false; }
  // Files under this folder may still be written after ExpectNoWrites: a program's own files.
  void AllowWritesUnder(std::u16string folder) { writableFolder_ = std::move(folder); }

  FileRead ReadAll(std::u16string_view path) override {
    if (std::optional<FileError> error = Failure(path)) {
      return {std::nullopt, *error};
    }
    auto found = files_.find(std::u16string(path));
    if (found == files_.end()) {
      return {std::nullopt, {FileProblem::NotFound, std::u16string(path), u"No such file"}};
    }
    return {NoteFileBytes(found->second), {}, StampOf(path)};
  }
  std::optional<FileError> WriteAll(std::u16string_view path, std::string_view bytes) override {
    if (!writesExpected_ && !Writable(path)) {
      ADD_FAILURE() << "unexpected write of a note file";
    }
    if (std::optional<FileError> error = Failure(path)) {
      return error;
    }
    ++writes_;
    Put(std::u16string(path), std::string(bytes));
    return std::nullopt;
  }
  NoteFileLocking LockForWriting(std::u16string_view) override {
    if (lockHeld_) {
      return {nullptr, true, {}};
    }
    return {std::make_unique<NoteFileWriteLock>(), false, {}};
  }
  FileState Compare(std::u16string_view path, FileStamp& stamp) override {
    if (files_.count(std::u16string(path)) == 0) {
      return FileState::Gone;
    }
    return StampOf(path).content == stamp.content ? FileState::Same : FileState::Changed;
  }
  FileStamp StampWritten(std::u16string_view path, std::span<const std::string_view>) override {
    return StampOf(path);
  }
  FileCopy CopyToNewFile(std::u16string_view from, std::u16string_view to) override {
    if (!writesExpected_ && !Writable(to)) {
      ADD_FAILURE() << "unexpected copy of a note file";
    }
    if (files_.count(std::u16string(to)) != 0) {
      return {FileCopy::Result::NameTaken, {}};
    }
    FileRead read = ReadAll(from);
    if (!read.bytes) {
      return {FileCopy::Result::Failed, read.error};
    }
    if (std::optional<FileError> error = Failure(to)) {
      return {FileCopy::Result::Failed, *error};
    }
    files_[std::u16string(to)] = std::string(read.bytes->Bytes());
    return {FileCopy::Result::Copied, {}};
  }

 private:
  bool Writable(std::u16string_view path) const {
    return !writableFolder_.empty() && path.starts_with(writableFolder_);
  }
  struct Problem {
    FileProblem problem;
    std::u16string reason;
  };
  std::optional<FileError> Failure(std::u16string_view path) const {
    auto found = failing_.find(std::u16string(path));
    if (found == failing_.end()) {
      return std::nullopt;
    }
    return FileError{found->second.problem, std::u16string(path), found->second.reason};
  }

  // The version of a path stands for its identity and contents.
  FileStamp StampOf(std::u16string_view path) const {
    auto found = versions_.find(std::u16string(path));
    FileStamp stamp;
    stamp.identity.present = true;
    stamp.content = found == versions_.end() ? 0 : found->second;
    return stamp;
  }

  std::map<std::u16string, std::string> files_;
  std::map<std::u16string, std::uint64_t> versions_;
  bool lockHeld_ = false;
  int writes_ = 0;
  std::map<std::u16string, Problem> failing_;
  bool writesExpected_ = true;
  std::u16string writableFolder_;
};

}  // namespace wordkit::test_support
