// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/word_book.h"
#include "seams/prompts.h"
#include "wordkeep/logic/note_file_session.h"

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

// The entry dialog's word operations, each in one place: the check of the texts, the book's
// operation, its message, what the windows show, and the rewrite of the current note file
// that follows every change, also one that changed nothing. Messages go out through the
// prompts as they arise, so that they come before any save dialog.
class EntryEditor {
 public:
  EntryEditor(WordBook& book, NoteFileSession& session, Prompts& prompts,
              EntryEditDisplay& display);

  // The reading is taken as typed: Hangul in it becomes kana before it is stored.
  EntryEdit Add(std::u16string_view word, std::u16string_view reading, std::u16string_view meaning);
  EntryEdit Modify(std::u16string_view word, std::u16string_view reading,
                   std::u16string_view meaning);
  EntryEdit Delete(std::u16string_view word);

 private:
  enum class Operation { Add, Modify };
  EntryEdit Change(Operation operation, std::u16string_view word, std::u16string_view reading,
                   std::u16string_view meaning);
  void SaveToCurrentFile(BookChange change, EntryEdit& edit);

  WordBook& book_;
  NoteFileSession& session_;
  Prompts& prompts_;
  EntryEditDisplay& display_;
};

}  // namespace wordkit
