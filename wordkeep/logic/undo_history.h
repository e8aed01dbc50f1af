// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordkeep/logic/book_change.h"

namespace wordkit {

// The open book went from one note file to another (New, Open, an import opened as a new
// book). An empty path is no file.
struct BookSwitch {
  std::u16string from;
  std::u16string to;
  bool toNewBook = false;  // `to` is a new, empty book that its first change writes (New)
};

// One step of the history: a change the user made, told by its label ("猫 삭제"), and the
// changes of words that take it back (on the undo side) or make it again (on the redo side),
// or the switch of the open book it was.
struct UndoStep {
  std::u16string label;
  std::vector<BookChange> changes;
  std::optional<BookSwitch> switched;
};

// The editor's undo and redo, as far back as the editor has run: each step taken back moves
// to the redo side, and a new change forgets the redo side.
class UndoHistory {
 public:
  // A change just made, with what takes it back.
  void Record(UndoStep step);
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  const UndoStep* NextUndo() const { return undo_.empty() ? nullptr : &undo_.back(); }
  const UndoStep* NextRedo() const { return redo_.empty() ? nullptr : &redo_.back(); }

  // The step taken back: its place on the redo side holds what makes it again.
  void Undone(std::vector<BookChange> makeAgain);
  // The step made again: its place on the undo side holds what takes it back.
  void Redone(std::vector<BookChange> takeBack);

  // The menu items' texts: "실행 취소: 猫 삭제", "다시 실행: 猫 삭제", or the bare names.
  std::u16string UndoText() const;
  std::u16string RedoText() const;

 private:
  std::vector<UndoStep> undo_;
  std::vector<UndoStep> redo_;
};

// The status bar after a step was taken back or made again.
std::u16string UndoneStatus(std::u16string_view label);
std::u16string RedoneStatus(std::u16string_view label);

// The labels of the steps.
std::u16string AddLabel(std::u16string_view word);
std::u16string ModifyLabel(std::u16string_view word);
std::u16string DeleteLabel(std::u16string_view word);
std::u16string NewBookLabel();
std::u16string OpenLabel(std::u16string_view path);
std::u16string PasteLabel(std::size_t words);
std::u16string CutLabel(std::size_t words);
std::u16string ImportLabel(std::u16string_view path);

}  // namespace wordkit
