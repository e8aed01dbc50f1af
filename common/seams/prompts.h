// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "seams/file_error.h"

namespace wordkit {

// The file dialog filter of note files, with the blanks beside the bars as shown to the user.
inline constexpr std::u16string_view kNoteFileFilter = u"노트 파일 (*.note) | *.note||";

struct FileDialogRequest {
  std::u16string filter{kNoteFileFilter};
  std::u16string defaultExtension;  // "note" for save dialogs, empty for open dialogs
  std::u16string initialName;       // "*.note" for save dialogs, empty for open dialogs
  std::u16string initialFolder;     // where the dialog starts; empty for its own choice
  std::u16string caption;           // what the dialog is for; empty for the platform's title
  std::size_t filterIndex = 0;      // the filter chosen at first, counted from 0
};

// A file chosen in a dialog, and which of the request's filters was chosen with it.
struct ChosenFile {
  std::u16string path;
  std::size_t filterIndex = 0;
};

// The answer to a Yes/No/Cancel question.
enum class Answer { Yes, No, Cancel };

// What the programs ask of the user: modal message boxes and file dialogs. Windows use the Qt
// implementation; tests script the answers.
class Prompts {
 public:
  virtual ~Prompts() = default;
  // An OK message box captioned with the program's name.
  virtual void ShowMessage(std::u16string_view text) = 0;
  // A Yes/No question; true for Yes.
  virtual bool AskYesNo(std::u16string_view text, std::u16string_view caption) = 0;
  // A Yes/No/Cancel question; Esc and the close box cancel it.
  virtual Answer AskYesNoCancel(std::u16string_view text, std::u16string_view caption) = 0;
  // An open dialog that accepts only existing files; nothing when cancelled.
  virtual std::optional<std::u16string> AskOpenPath(const FileDialogRequest& request) = 0;
  // A save dialog that accepts any name; nothing when cancelled.
  virtual std::optional<std::u16string> AskSavePath(const FileDialogRequest& request) = 0;
  // The file error report: an OK box naming the file and the problem.
  virtual void ReportFileError(const FileError& error) = 0;
  // An open or save dialog that also tells which filter was chosen: where the filters are
  // kinds of file, the kind the user meant. Without a choice of its own, the first one.
  virtual std::optional<ChosenFile> AskFileAndKind(const FileDialogRequest& request, bool saving) {
    std::optional<std::u16string> path = saving ? AskSavePath(request) : AskOpenPath(request);
    if (!path) {
      return std::nullopt;
    }
    return ChosenFile{std::move(*path), request.filterIndex};
  }
};

}  // namespace wordkit
