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
  void Put(std::u16string path, std::string bytes) { files_[std::move(path)] = std::move(bytes); }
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
    return {NoteFileBytes(found->second), {}};
  }
  std::optional<FileError> WriteAll(std::u16string_view path, std::string_view bytes) override {
    if (!writesExpected_ && !Writable(path)) {
      ADD_FAILURE() << "unexpected write of a note file";
    }
    if (std::optional<FileError> error = Failure(path)) {
      return error;
    }
    files_[std::u16string(path)] = std::string(bytes);
    return std::nullopt;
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

  std::map<std::u16string, std::string> files_;
  std::map<std::u16string, Problem> failing_;
  bool writesExpected_ = true;
  std::u16string writableFolder_;
};

}  // namespace wordkit::test_support
