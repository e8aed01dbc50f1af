// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "seams/prompts.h"

namespace wordkit {

// Message boxes and file dialogs of Qt, in front of the window the user is working in. Every
// message box carries the program's name as its caption.
class QtPrompts : public Prompts {
 public:
  explicit QtPrompts(QString programCaption);

  void ShowMessage(std::u16string_view text) override;
  bool AskYesNo(std::u16string_view text, std::u16string_view caption) override;
  Answer AskYesNoCancel(std::u16string_view text, std::u16string_view caption) override;
  std::optional<std::u16string> AskOpenPath(const FileDialogRequest& request) override;
  std::optional<std::u16string> AskSavePath(const FileDialogRequest& request) override;
  void ReportFileError(const FileError& error) override;
  std::optional<ChosenFile> AskFileAndKind(const FileDialogRequest& request, bool saving) override;

 private:
  QString caption_;
};

}  // namespace wordkit
