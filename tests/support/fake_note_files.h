#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "seams/note_file_access.h"
#include "tests/support/note_bytes.h"

namespace wordkit::testing {

// Note files in memory; any other path cannot be opened.
class FakeNoteFiles final : public NoteFileAccess {
 public:
  void Put(std::u16string path, std::string bytes) { files_[std::move(path)] = std::move(bytes); }

  FileRead ReadAll(std::u16string_view path) override {
    auto found = files_.find(std::u16string(path));
    if (found == files_.end()) {
      return {std::nullopt, {FileProblem::NotFound, std::u16string(path), u"No such file"}};
    }
    return {found->second, {}};
  }
  std::optional<FileError> WriteAll(std::u16string_view path, std::string_view) override {
    ADD_FAILURE() << "the companion never writes a note file";
    return FileError{FileProblem::Other, std::u16string(path), {}};
  }

 private:
  std::map<std::u16string, std::string> files_;
};

}  // namespace wordkit::testing
