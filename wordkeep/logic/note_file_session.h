// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/note_codec.h"
#include "core/word_book.h"
#include "seams/book_load_runner.h"
#include "seams/book_versions.h"
#include "seams/file_error.h"
#include "seams/note_file_access.h"
#include "seams/prompts.h"
#include "wordkeep/logic/book_change.h"

namespace wordkit {

// The text shown when the automatic save after a change fails: the file, the reason, and that
// the change lives only in the open word book.
std::u16string AutoSaveFailureMessage(const FileError& error);

// The text shown once when a loaded file did not read cleanly: what was read with a loss, on
// which line, and that the original is kept before the file is first saved over.
std::u16string MisreadFileMessage(std::u16string_view path, const NoteFileFindings& findings);

// The name of the n-th copy kept of a note file (n from 1): NAME.bak, then NAME.n.bak.
std::u16string BackupName(std::u16string_view path, int n);

// A first look at a book being loaded: once the file's bytes are in, and before the rest is
// decoded, `told` is given the book of the file's first `rows` lines, from the thread that
// reads the file. For a file the editor saved, those are the book's first rows.
struct FirstRows {
  std::size_t rows = 0;
  std::function<void(std::unique_ptr<WordBook>)> told;
};

// The editor's note file procedures around the codec: which note file is current, the open
// and save dialogs that choose one, and the reports of files that cannot be read or written.
class NoteFileSession {
 public:
  // Every book read whole and every save is told to `versions`, which keeps the merge base.
  NoteFileSession(Prompts& prompts, NoteFileAccess& files, BookLoadRunner& loads = LoadOnTheSpot(),
                  BookVersions& versions = NoBookVersions());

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
  // copy beside itself before the first save over it. The file is read and decoded through the
  // load runner, the book replaced only once it is done.
  // A list can have a first look at the book (FirstRows).
  std::optional<Loaded> Load(std::u16string_view path, WordBook& book,
                             const FileDialogRequest& dialog = FileDialogRequest{},
                             const FirstRows& firstRows = FirstRows{});
  // Whether a load is under way (its runner lets other commands in): the book is about to be
  // replaced, so nothing may change or save it.
  bool Loading() const { return loading_ > 0; }
  // Whether a save or a follow is under way: it may be waiting for another writer's lock while
  // the windows go on answering, so nothing else may change, save or load the book meanwhile.
  bool Busy() const { return busy_; }

  enum class SaveResult { Saved, Cancelled, Failed };
  struct SaveOutcome {
    SaveResult result = SaveResult::Cancelled;
    std::u16string path;
    bool chosenInDialog = false;
    bool merged = false;  // words another program saved to the file were taken in first
  };
  // Writes the whole book. The empty path asks with the save dialog and makes the chosen file
  // current once it is written; a failure is shown with the file error report. A given path
  // is the automatic save after a change: its failure is shown too, saying that the change
  // is not on disk. Before the first save over a file that did not read cleanly its original
  // is copied beside it under a free BackupName, and the user is told where; when no copy
  // can be made nothing is written.
  //
  // Every write holds the writers' lock. A save onto the current file first checks that the
  // file is still the one last read or written: when another program changed it, the file is
  // read again, the changes not yet on disk are made on what was read, and the book becomes
  // that (merged); when it is gone, the user is told and asked where to save.
  SaveOutcome Save(std::u16string_view path, WordBook& book);

  // The save after one change, already made on the book: the change is kept until it is on
  // disk, so that it can be made again on the file as another program left it.
  SaveOutcome SaveChange(BookChange change, WordBook& book);
  // The same for changes made together (a paste, an undo).
  SaveOutcome SaveChanges(std::vector<BookChange> changes, WordBook& book);

  enum class Followed { Unchanged, Reloaded, Merged, Kept };
  // Takes in what another program saved to the current file while the editor is idle: the
  // book becomes the file (Reloaded). A file that cannot be read whole just now is left for
  // later (Kept); a file that is gone is told at the next save. When changes are not yet on
  // disk the user is asked first: merge them onto the file and save (Merged), or take the file.
  Followed Follow(WordBook& book);
  bool HasUnsavedChanges() const { return !unsaved_.empty(); }

  // The New command's choice of a file for the new word book, written by the next change.
  // When the dialog is cancelled no file is current, so that change asks for one. The path
  // chosen, or the empty one.
  std::u16string ChooseNewBookPath();
  // Makes the file current for a new book, written by the next change (an empty path: none).
  void StartNewBook(std::u16string path);

 private:
  Prompts& prompts_;
  // Copies the misread file before it is overwritten; false (after saying why) when it
  // cannot, so the save must not go on.
  bool KeepOriginal();

  // In note_file_sharing.cpp.
  SaveOutcome SaveOnCurrentFile(SaveOutcome outcome, WordBook& book);
  SaveOutcome SaveAfterFileGone(WordBook& book);
  bool TakeInFile(WordBook& book);
  // Writes the book under the lock already held; the file becomes the current one's stamp.
  SaveOutcome WriteBook(SaveOutcome outcome, const WordBook& book);

  NoteFileAccess& files_;
  BookLoadRunner& loads_;
  BookVersions& versions_;
  int loading_ = 0;  // loads under way
  std::u16string path_;
  std::optional<FileStamp> stamp_;   // of the current file as last read or written
  std::vector<BookChange> unsaved_;  // changes made since then that are not on disk
  bool busy_ = false;                // inside a save or a follow (its messages run the loop)
  std::u16string misread_;  // a loaded file that did not read cleanly and is not yet copied
};

}  // namespace wordkit
