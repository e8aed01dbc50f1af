// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/entry_editor.h"

#include <string>
#include <utility>

#include "core/hangul_to_kana.h"
#include "wordkeep/logic/entry_check.h"

namespace wordkit {

EntryEditor::EntryEditor(WordBook& book, NoteFileSession& session, Prompts& prompts,
                         EntryEditDisplay& display)
    : book_(book), session_(session), prompts_(prompts), display_(display) {}

EntryEdit EntryEditor::Add(std::u16string_view word, std::u16string_view reading,
                           std::u16string_view meaning) {
  return Change(Operation::Add, word, reading, meaning);
}

EntryEdit EntryEditor::Modify(std::u16string_view word, std::u16string_view reading,
                              std::u16string_view meaning) {
  return Change(Operation::Modify, word, reading, meaning);
}

EntryEdit EntryEditor::Change(Operation operation, std::u16string_view word,
                              std::u16string_view reading, std::u16string_view meaning) {
  const std::u16string yomigana = HangulToKana(reading);
  EntryEdit edit;
  if (std::optional<std::u16string> refusal = UnstorableEntryMessage(word, yomigana, meaning)) {
    prompts_.ShowMessage(*refusal);
    edit.refused = true;
    return edit;
  }
  // A word added again is told before its count is raised: the list behind the message
  // still shows the count as it was until the message is closed.
  if (operation == Operation::Add && !word.empty() && book_.Find(word).has_value()) {
    prompts_.ShowMessage(kSameWordMessage);
  }
  BookChange change = operation == Operation::Add
                          ? AddChange(std::u16string(word), yomigana, std::u16string(meaning))
                          : ModifyChange(std::u16string(word), yomigana, std::u16string(meaning));
  AppliedChange applied = ApplyChange(change, book_);
  edit.position = applied.position;
  switch (applied.outcome) {
    case WordOutcome::EmptyWord:
      prompts_.ShowMessage(kEnterWordMessage);
      break;
    case WordOutcome::Repeated:
    case WordOutcome::Modified:
      edit.row = EntryEdit::Row::Changed;
      break;
    case WordOutcome::Added:
      edit.row = EntryEdit::Row::Inserted;
      display_.ClearEntry();
      display_.ShowWordCount();
      break;
  }
  if (applied.opposite) {
    history_.Record({operation == Operation::Modify && applied.outcome == WordOutcome::Modified
                         ? ModifyLabel(word)
                         : AddLabel(word),
                     {std::move(*applied.opposite)},
                     std::nullopt});
  }
  SaveToCurrentFile(std::move(change), edit);
  return edit;
}

EntryEdit EntryEditor::Delete(std::u16string_view word) {
  BookChange change = DeleteChange(std::u16string(word));
  AppliedChange applied = ApplyChange(change, book_);
  EntryEdit edit;
  edit.position = applied.position;
  if (applied.row == AppliedChange::Row::Removed) {
    edit.row = EntryEdit::Row::Removed;
    history_.Record({DeleteLabel(word), {std::move(*applied.opposite)}, std::nullopt});
  } else {
    edit.position = book_.Count();
  }
  display_.ShowWordCount();
  SaveToCurrentFile(std::move(change), edit);
  return edit;
}

void EntryEditor::SaveToCurrentFile(BookChange change, EntryEdit& edit) {
  const std::u16string word = change.word;
  const NoteFileSession::SaveOutcome saved = session_.SaveChange(std::move(change), book_);
  edit.saved = saved.result;
  edit.merged = saved.merged;
  if (saved.merged) {
    display_.ShowWordCount();
    if (edit.row != EntryEdit::Row::Removed) {
      edit.position = book_.PositionOf(word);
    }
  }
}

std::vector<BookChange> EntryEditor::MakeAndSave(const std::vector<BookChange>& changes,
                                                 StepEdit& edit) {
  std::vector<BookChange> opposites;
  std::vector<BookChange> made;
  for (const BookChange& change : changes) {
    AppliedChange applied = ApplyChange(change, book_);
    if (!applied.opposite) {
      continue;
    }
    opposites.push_back(std::move(*applied.opposite));
    made.push_back(change);
    switch (applied.row) {
      case AppliedChange::Row::Inserted:
        ++edit.added;
        break;
      case AppliedChange::Row::Removed:
        ++edit.removed;
        break;
      case AppliedChange::Row::Changed:
        edit.repeated += applied.outcome == WordOutcome::Repeated ? 1 : 0;
        break;
      case AppliedChange::Row::Untouched:
        break;
    }
  }
  display_.ShowWordCount();
  if (!made.empty()) {
    const NoteFileSession::SaveOutcome saved = session_.SaveChanges(std::move(made), book_);
    edit.saved = saved.result;
    edit.merged = saved.merged;
    if (saved.merged) {
      display_.ShowWordCount();
    }
  }
  return {opposites.rbegin(), opposites.rend()};
}

StepEdit EntryEditor::ApplyStep(std::u16string label, const std::vector<BookChange>& changes) {
  StepEdit edit;
  std::vector<BookChange> opposites = MakeAndSave(changes, edit);
  edit.done = !opposites.empty();
  if (edit.done) {
    history_.Record({std::move(label), std::move(opposites), std::nullopt});
  }
  return edit;
}

void EntryEditor::RecordSwitch(std::u16string label, BookSwitch switched) {
  history_.Record({std::move(label), {}, std::move(switched)});
}

bool EntryEditor::OpenSide(const std::u16string& path, bool newBook) {
  if (newBook || path.empty()) {
    book_.Clear();
    session_.StartNewBook(path);
    return true;
  }
  return session_.Load(path, book_).has_value();
}

StepEdit EntryEditor::Undo() {
  StepEdit edit;
  const UndoStep* step = history_.NextUndo();
  if (step == nullptr) {
    return edit;
  }
  if (step->switched) {
    // The book before the switch was a file of its own (or none): it is opened again.
    const BookSwitch switched = *step->switched;
    edit.done = OpenSide(switched.from, false);
    if (edit.done) {
      history_.Undone({});
    }
    return edit;
  }
  // Copied: a message of the save may run the event loop.
  const std::vector<BookChange> changes = step->changes;
  std::vector<BookChange> makeAgain = MakeAndSave(changes, edit);
  edit.done = true;
  history_.Undone(std::move(makeAgain));
  return edit;
}

StepEdit EntryEditor::Redo() {
  StepEdit edit;
  const UndoStep* step = history_.NextRedo();
  if (step == nullptr) {
    return edit;
  }
  if (step->switched) {
    const BookSwitch switched = *step->switched;
    edit.done = OpenSide(switched.to, switched.toNewBook);
    if (edit.done) {
      history_.Redone({});
    }
    return edit;
  }
  const std::vector<BookChange> changes = step->changes;
  std::vector<BookChange> takeBack = MakeAndSave(changes, edit);
  edit.done = true;
  history_.Redone(std::move(takeBack));
  return edit;
}

}  // namespace wordkit
