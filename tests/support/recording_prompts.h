#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "seams/prompts.h"

namespace wordkit::testing {

// Remembers what the user was shown; answers open dialogs with a scripted path.
class RecordingPrompts final : public Prompts {
 public:
  std::optional<std::u16string> openAnswer;

  std::vector<std::u16string> messages;
  std::vector<FileError> fileErrors;
  std::vector<FileDialogRequest> openRequests;

  void ShowMessage(std::u16string_view text) override { messages.emplace_back(text); }
  bool AskYesNo(std::u16string_view, std::u16string_view) override {
    ADD_FAILURE() << "the companion asks no yes/no question";
    return false;
  }
  std::optional<std::u16string> AskOpenPath(const FileDialogRequest& request) override {
    openRequests.push_back(request);
    return openAnswer;
  }
  std::optional<std::u16string> AskSavePath(const FileDialogRequest&) override {
    ADD_FAILURE() << "the companion never saves a note file";
    return std::nullopt;
  }
  void ReportFileError(const FileError& error) override { fileErrors.push_back(error); }
};

}  // namespace wordkit::testing
