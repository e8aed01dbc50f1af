// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/entry_editor.h"

#include <string>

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
  const WordChange change = operation == Operation::Add ? book_.AddWord(word, yomigana, meaning)
                                                        : book_.ModifyWord(word, yomigana, meaning);
  edit.position = change.position;
  switch (change.outcome) {
    case WordOutcome::EmptyWord:
      prompts_.ShowMessage(kEnterWordMessage);
      break;
    case WordOutcome::Repeated:
      edit.row = EntryEdit::Row::Changed;
      break;
    case WordOutcome::Modified:
      edit.row = EntryEdit::Row::Changed;
      break;
    case WordOutcome::Added:
      edit.row = EntryEdit::Row::Inserted;
      display_.ClearEntry();
      display_.ShowWordCount();
      break;
  }
  SaveToCurrentFile({operation == Operation::Add ? BookChange::Kind::Add : BookChange::Kind::Modify,
                     std::u16string(word), yomigana, std::u16string(meaning)},
                    edit);
  return edit;
}

EntryEdit EntryEditor::Delete(std::u16string_view word) {
  const WordRemoval removal = book_.DeleteWord(word);
  EntryEdit edit;
  edit.position = removal.position;
  if (removal.removed) {
    edit.row = EntryEdit::Row::Removed;
  }
  display_.ShowWordCount();
  SaveToCurrentFile({BookChange::Kind::Delete, std::u16string(word), {}, {}}, edit);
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

}  // namespace wordkit
