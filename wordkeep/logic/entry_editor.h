// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/word_book.h"
#include "seams/prompts.h"
#include "wordkeep/logic/note_file_session.h"
#include "wordkeep/logic/undo_history.h"

namespace wordkit {

// What the windows show of a change before the note file is written, in the order a user
// sees it: first the change, then any save dialog.
class EntryEditDisplay {
 public:
  // A new word was stored: the entry dialog's three fields start over.
  virtual void ClearEntry() = 0;
  // The number of words changed.
  virtual void ShowWordCount() = 0;

 protected:
  ~EntryEditDisplay() = default;
};

// What one press of New word, Modify or Delete did.
struct EntryEdit {
  enum class Row { Untouched, Inserted, Changed, Removed };
  bool refused = false;  // the entry check turned the texts down; nothing changed or saved
  Row row = Row::Untouched;
  std::size_t position = 0;                          // of the row inserted, changed or removed
  std::optional<NoteFileSession::SaveResult> saved;  // nothing when refused
  // The save took in words another program had saved to the file: the book was refilled, and
  // `position` is the word's row in the merged book.
  bool merged = false;
};

// What a step of several changes did: a paste, a cut, an import, an undo or a redo.
struct StepEdit {
  bool done = false;         // false: nothing to do, or the step could not be made
  std::size_t added = 0;     // words stored
  std::size_t repeated = 0;  // words already there, counted once more
  std::size_t removed = 0;
  std::optional<NoteFileSession::SaveResult> saved;  // nothing when no file was written
  bool merged = false;  // the save took in words another program had saved
};

// The book's changes, each in one place: the check of the texts, the book's operation, its
// message, what the windows show, the step of the undo history, and the rewrite of the
// current note file that follows every change (after a press of the entry dialog also one
// that changed nothing). Messages go out through the prompts as they arise, so that they come
// before any save dialog.
class EntryEditor {
 public:
  EntryEditor(WordBook& book, NoteFileSession& session, Prompts& prompts,
              EntryEditDisplay& display);

  // The reading is taken as typed: Hangul in it becomes kana before it is stored.
  EntryEdit Add(std::u16string_view word, std::u16string_view reading, std::u16string_view meaning);
  EntryEdit Modify(std::u16string_view word, std::u16string_view reading,
                   std::u16string_view meaning);
  EntryEdit Delete(std::u16string_view word);

  // Several changes as one step of the history, saved together; the texts of Add and Modify
  // are stored as they are. Saved only when something changed.
  StepEdit ApplyStep(std::u16string label, const std::vector<BookChange>& changes);
  // A switch of the open book to another note file, made by the caller, as a step.
  void RecordSwitch(std::u16string label, BookSwitch switched);

  // Takes back the last step, or makes the last one taken back again, saved at once through
  // the same check as every change: only this editor's changes are taken back or made again,
  // on the book as other programs left it. A switch opens the note file it came from (or
  // goes to) again.
  StepEdit Undo();
  StepEdit Redo();
  const UndoHistory& History() const { return history_; }

 private:
  enum class Operation { Add, Modify };
  EntryEdit Change(Operation operation, std::u16string_view word, std::u16string_view reading,
                   std::u16string_view meaning);
  void SaveToCurrentFile(BookChange change, EntryEdit& edit);
  // Makes the changes and saves them; what takes them back.
  std::vector<BookChange> MakeAndSave(const std::vector<BookChange>& changes, StepEdit& edit);
  // Opens the book of a switch's side: a note file, a new book, or none.
  bool OpenSide(const std::u16string& path, bool newBook);

  WordBook& book_;
  NoteFileSession& session_;
  Prompts& prompts_;
  EntryEditDisplay& display_;
  UndoHistory history_;
};

}  // namespace wordkit
