#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/note_codec.h"
#include "core/word_book.h"
#include "seams/file_error.h"
#include "seams/note_file_access.h"
#include "seams/prompts.h"

namespace wordkit {

// The text shown when the automatic save after a change fails: the file, the reason, and that
// the change lives only in the open word book.
std::u16string AutoSaveFailureMessage(const FileError& error);

// The text shown once when a loaded file did not read cleanly: what was read with a loss, on
// which line, and that the original is kept before the file is first saved over.
std::u16string MisreadFileMessage(std::u16string_view path, const NoteFileFindings& findings);

// The name of the n-th copy kept of a note file (n from 1): NAME.bak, then NAME.n.bak.
std::u16string BackupName(std::u16string_view path, int n);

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
  // then stay as they were. A file that did not read cleanly is told once, and kept as a
  // copy beside itself before the first save over it.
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
  // is not on disk. Before the first save over a file that did not read cleanly its original
  // is copied beside it under a free BackupName, and the user is told where; when no copy
  // can be made nothing is written.
  SaveOutcome Save(std::u16string_view path, const WordBook& book);

  // The New command's choice of a file for the new word book, written by the next change.
  // When the dialog is cancelled no file is current, so that change asks for one.
  void ChooseNewBookPath();

 private:
  Prompts& prompts_;
  // Copies the misread file before it is overwritten; false (after saying why) when it
  // cannot, so the save must not go on.
  bool KeepOriginal();

  NoteFileAccess& files_;
  std::u16string path_;
  std::u16string misread_;  // a loaded file that did not read cleanly and is not yet copied
};

}  // namespace wordkit
