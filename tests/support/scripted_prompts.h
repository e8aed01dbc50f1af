// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "seams/file_error.h"
#include "seams/prompts.h"

namespace wordkit::test_support {

// One message box or file dialog that the program asked for.
struct PromptEvent {
  enum class Kind { Message, YesNo, YesNoCancel, OpenDialog, SaveDialog, FileError };
  Kind kind;
  std::u16string text;     // message and question text, or the file error report's text
  std::u16string caption;  // of a question
  FileDialogRequest request;
  FileError fileError;  // of a file error report
};

// Prompts for tests, strict: every prompt is recorded, and each question and file dialog takes
// the next answer scripted for it. One that nothing was scripted for fails the test (and is
// then answered No, or cancelled).
class ScriptedPrompts : public Prompts {
 public:
  void ScriptYesNo(bool yes) { yesNo_.push_back(yes); }
  void ScriptYesNoCancel(Answer answer) { yesNoCancel_.push_back(answer); }
  // A path picks that file; nothing cancels the dialog.
  void ScriptOpen(std::optional<std::u16string> path) { open_.push_back(std::move(path)); }
  void ScriptSave(std::optional<std::u16string> path) { save_.push_back(std::move(path)); }
  bool OpenScripted() const { return !open_.empty(); }
  // The filter the next dialog that tells its kind of file takes (else the one it offers).
  void ScriptKind(std::size_t filterIndex) { kinds_.push_back(filterIndex); }

  const std::vector<PromptEvent>& Events() const { return events_; }
  std::vector<PromptEvent::Kind> Kinds() const;
  // The texts of the message boxes and file error reports, in order.
  std::vector<std::u16string> Messages() const;
  // The events of one kind, in order.
  std::vector<PromptEvent> OfKind(PromptEvent::Kind kind) const;
  // Forgets what was shown; answers not yet taken stay scripted.
  void Forget() { events_.clear(); }

  // Runs while a prompt is up, to look at the windows behind it.
  std::function<void(const PromptEvent&)> whilePrompting;

  void ShowMessage(std::u16string_view text) override;
  bool AskYesNo(std::u16string_view text, std::u16string_view caption) override;
  Answer AskYesNoCancel(std::u16string_view text, std::u16string_view caption) override;
  std::optional<std::u16string> AskOpenPath(const FileDialogRequest& request) override;
  std::optional<std::u16string> AskSavePath(const FileDialogRequest& request) override;
  void ReportFileError(const FileError& error) override;
  std::optional<ChosenFile> AskFileAndKind(const FileDialogRequest& request, bool saving) override;

 private:
  void Record(PromptEvent event);

  std::vector<PromptEvent> events_;
  std::deque<bool> yesNo_;
  std::deque<Answer> yesNoCancel_;
  std::deque<std::optional<std::u16string>> open_;
  std::deque<std::optional<std::u16string>> save_;
  std::deque<std::size_t> kinds_;
};

}  // namespace wordkit::test_support
