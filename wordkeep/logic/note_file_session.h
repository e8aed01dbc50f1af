#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/word_book.h"
#include "seams/file_error.h"
#include "seams/note_file_access.h"
#include "seams/prompts.h"

namespace wordkit {

// The text shown when the automatic save after a change fails: the file, the reason, and that
// the change lives only in the open word book.
std::u16string AutoSaveFailureMessage(const FileError& error);

// The editor's note file procedures around the codec: which note file is current, the open
// and save dialogs that choose one, and the reports of files that cannot be read or written.
class NoteFileSession {
 public:
  NoteFileSession(Prompts& prompts, NoteFileAccess& files);

  // The current note file; empty while there is none, so the next save asks for one.
  const std::u16string& CurrentPath() const { return path_; }

  struct Loaded {
    std::u16string path;
    bool chosenInDialog = false;
  };
  // Reads a note file into the book, which it replaces, and makes the file the current one.
  // The empty path asks with the open dialog. Nothing when the dialog is cancelled (quietly)
  // or the file cannot be read (after the file error report); the book and the current file
  // then stay as they were.
  std::optional<Loaded> Load(std::u16string_view path, WordBook& book);

  enum class SaveResult { Saved, Cancelled, Failed };
  struct SaveOutcome {
    SaveResult result = SaveResult::Cancelled;
    std::u16string path;
    bool chosenInDialog = false;
  };
  // Writes the whole book. The empty path asks with the save dialog and makes the chosen file
  // current once it is written; a failure is shown with the file error report. A given path
  // is the automatic save after a change: its failure is shown too, saying that the change
  // is not on disk.
  SaveOutcome Save(std::u16string_view path, const WordBook& book);

  // The New command's choice of a file for the new word book, written by the next change.
  // When the dialog is cancelled no file is current, so that change asks for one.
  void ChooseNewBookPath();

 private:
  Prompts& prompts_;
  NoteFileAccess& files_;
  std::u16string path_;
};

}  // namespace wordkit
