// SPDX-License-Identifier: GPL-3.0-or-later
// The note file session's saves and its following of the file, with the other programs that
// write the same book in mind.
#include <memory>
#include <string>
#include <utility>

#include "core/note_codec.h"
#include "wordkeep/logic/note_file_session.h"
#include "wordkeep/logic/sharing_texts.h"

namespace wordkit {
namespace {

FileDialogRequest SaveRequest() {
  FileDialogRequest request;
  request.defaultExtension = u"note";
  request.initialName = u"*.note";
  return request;
}

// Set while a save or a follow runs: a message box it shows runs the event loop, and a follow
// that came in then must not read or write the book under it.
class BusyMark {
 public:
  explicit BusyMark(bool& busy) : busy_(busy), was_(busy) { busy_ = true; }
  ~BusyMark() { busy_ = was_; }
  BusyMark(const BusyMark&) = delete;
  BusyMark& operator=(const BusyMark&) = delete;

 private:
  bool& busy_;
  bool was_;
};

}  // namespace

NoteFileSession::SaveOutcome NoteFileSession::Save(std::u16string_view path, WordBook& book) {
  BusyMark busy(busy_);
  SaveOutcome outcome{SaveResult::Cancelled, std::u16string(path), path.empty()};
  if (outcome.chosenInDialog) {
    std::optional<std::u16string> chosen = prompts_.AskSavePath(SaveRequest());
    if (!chosen) {
      return outcome;
    }
    outcome.path = std::move(*chosen);
  }
  if (!path_.empty() && outcome.path == path_ && stamp_) {
    return SaveOnCurrentFile(std::move(outcome), book);
  }
  NoteFileLocking locking = files_.LockForWriting(outcome.path);
  if (!locking.lock) {
    prompts_.ShowMessage(locking.busy ? LockBusyMessage(outcome.path, locking.byReader)
                                      : AutoSaveFailureMessage(locking.error));
    outcome.result = SaveResult::Failed;
    return outcome;
  }
  return WriteBook(std::move(outcome), book);
}

NoteFileSession::SaveOutcome NoteFileSession::SaveChange(BookChange change, WordBook& book) {
  std::vector<BookChange> changes;
  changes.push_back(std::move(change));
  return SaveChanges(std::move(changes), book);
}

NoteFileSession::SaveOutcome NoteFileSession::SaveChanges(std::vector<BookChange> changes,
                                                          WordBook& book) {
  unsaved_.insert(unsaved_.end(), std::make_move_iterator(changes.begin()),
                  std::make_move_iterator(changes.end()));
  // The current file may be none yet: then the save asks for one with its dialog.
  return Save(path_, book);
}

NoteFileSession::SaveOutcome NoteFileSession::SaveOnCurrentFile(SaveOutcome outcome,
                                                                WordBook& book) {
  NoteFileLocking locking = files_.LockForWriting(path_);
  if (!locking.lock) {
    prompts_.ShowMessage(locking.busy ? LockBusyMessage(path_, locking.byReader)
                                      : AutoSaveFailureMessage(locking.error));
    outcome.result = SaveResult::Failed;
    return outcome;
  }
  switch (files_.Compare(path_, *stamp_)) {
    case FileState::Same:
      break;
    case FileState::Gone:
      locking.lock.reset();
      return SaveAfterFileGone(book);
    case FileState::Changed:
      if (!TakeInFile(book)) {
        outcome.result = SaveResult::Failed;
        return outcome;
      }
      outcome.merged = true;
      break;
  }
  return WriteBook(std::move(outcome), book);
}

NoteFileSession::SaveOutcome NoteFileSession::SaveAfterFileGone(WordBook& book) {
  prompts_.ShowMessage(FileGoneMessage(path_));
  // The name the user gives, the old one included, is written as a new file.
  std::optional<FileStamp> gone = std::move(stamp_);
  stamp_.reset();
  SaveOutcome outcome = Save(u"", book);
  if (outcome.result != SaveResult::Saved) {
    stamp_ = std::move(gone);  // still gone: the next change asks again
  }
  return outcome;
}

bool NoteFileSession::TakeInFile(WordBook& book) {
  // A book another program is writing just now (cp over it) is not merged into: what it would
  // leave out would be lost with the save.
  FileRead read = files_.ReadSettled(path_);
  if (!read.bytes) {
    prompts_.ShowMessage(AutoSaveFailureMessage(read.error));
    return false;
  }
  versions_.Seen(path_, read.bytes->Bytes());
  WordBook onDisk;
  const NoteFileFindings findings =
      DecodeNoteFile(std::make_shared<const NoteFileBytes>(std::move(*read.bytes)), onDisk);
  read.bytes.reset();
  ApplyChanges(unsaved_, onDisk);
  book.Rebuild([&](WordBook& filled) { filled = std::move(onDisk); });
  stamp_ = read.stamp;
  if (!findings.Clean()) {
    misread_ = path_;
  }
  return true;
}

NoteFileSession::SaveOutcome NoteFileSession::WriteBook(SaveOutcome outcome, const WordBook& book) {
  if (!misread_.empty() && files_.SameFile(outcome.path, misread_) && !KeepOriginal()) {
    outcome.result = SaveResult::Failed;
    return outcome;
  }
  const NoteFileParts parts(book);
  versions_.Writing(outcome.path, parts.Parts());
  if (std::optional<FileError> error = files_.WriteParts(outcome.path, parts.Parts())) {
    if (outcome.chosenInDialog) {
      prompts_.ReportFileError(*error);
    } else {
      prompts_.ShowMessage(AutoSaveFailureMessage(*error));
    }
    outcome.result = SaveResult::Failed;
    return outcome;
  }
  if (outcome.chosenInDialog) {
    path_ = outcome.path;
  }
  if (outcome.path == path_) {
    stamp_ = files_.StampWritten(path_, parts.Parts());
    unsaved_.clear();
  }
  outcome.result = SaveResult::Saved;
  return outcome;
}

NoteFileSession::Followed NoteFileSession::Follow(WordBook& book) {
  if (busy_ || Loading() || path_.empty() || !stamp_ ||
      files_.Compare(path_, *stamp_) != FileState::Changed) {
    return Followed::Unchanged;
  }
  BusyMark busy(busy_);
  if (!unsaved_.empty()) {
    if (prompts_.AskYesNo(UnsavedChangesQuestion(path_), kFileChangedCaption)) {
      const SaveOutcome saved = SaveOnCurrentFile({SaveResult::Cancelled, path_, false}, book);
      return saved.merged ? Followed::Merged : Followed::Kept;
    }
  }
  FileRead read = files_.ReadAll(path_);
  // A file that is unreadable, or caught while another program writes it (empty, cut, or
  // changing as it was read), is left for its next change, which brings it back.
  if (!read.bytes || !IsSettled(read)) {
    return Followed::Kept;
  }
  auto bytes = std::make_shared<const NoteFileBytes>(std::move(*read.bytes));
  read.bytes.reset();
  versions_.Seen(path_, bytes->Bytes());
  NoteFileFindings findings;
  book.Rebuild([&](WordBook& filled) { findings = DecodeNoteFile(std::move(bytes), filled); });
  stamp_ = read.stamp;
  unsaved_.clear();
  misread_ = findings.Clean() ? std::u16string() : path_;
  return Followed::Reloaded;
}

}  // namespace wordkit
