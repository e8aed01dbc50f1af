// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "seams/note_file_access.h"
#include "seams/profile_store.h"
#include "seams/prompts.h"

namespace wordkit::bench {

// Seams that cost next to nothing, so a benchmark measures the program's own work.

// One note file in memory, whatever the path; writes and copies are dropped.
class MemoryNote final : public NoteFileAccess {
 public:
  explicit MemoryNote(std::string bytes) : bytes_(std::move(bytes)) {}
  FileRead ReadAll(std::u16string_view) override { return {NoteFileBytes(bytes_), {}}; }
  std::optional<FileError> WriteAll(std::u16string_view, std::string_view) override {
    return std::nullopt;
  }
  FileCopy CopyToNewFile(std::u16string_view, std::u16string_view) override {
    return {FileCopy::Result::Copied, {}};
  }

 private:
  std::string bytes_;
};

// Every message goes unseen; every question is answered No (or cancelled), every dialog
// cancelled.
class SilentPrompts final : public Prompts {
 public:
  void ShowMessage(std::u16string_view) override {}
  bool AskYesNo(std::u16string_view, std::u16string_view) override { return false; }
  Answer AskYesNoCancel(std::u16string_view, std::u16string_view) override {
    return Answer::Cancel;
  }
  std::optional<std::u16string> AskOpenPath(const FileDialogRequest&) override { return {}; }
  std::optional<std::u16string> AskSavePath(const FileDialogRequest&) override { return {}; }
  void ReportFileError(const FileError&) override {}
};

// A profile that holds nothing: every read gives the fallback, every write is dropped.
class EmptyProfile final : public ProfileStore {
 public:
  std::int32_t ReadInt(std::string_view, std::string_view, std::int32_t fallback) override {
    return fallback;
  }
  std::u16string ReadString(std::string_view, std::string_view,
                            std::u16string_view fallback) override {
    return std::u16string(fallback);
  }
  void WriteInt(std::string_view, std::string_view, std::int32_t) override {}
  void WriteString(std::string_view, std::string_view, std::u16string_view) override {}
  void RemoveKey(std::string_view, std::string_view) override {}
};

}  // namespace wordkit::bench
