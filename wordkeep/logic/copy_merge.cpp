// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/copy_merge.h"

#include <algorithm>

#include "core/note_codec.h"
#include "wordkeep/logic/book_change.h"
#include "wordkeep/logic/merge_texts.h"

namespace wordkit {
namespace {

// Set while the question is up: its event loop may bring another offer.
class Asking {
 public:
  explicit Asking(bool& asking) : asking_(asking) { asking_ = true; }
  ~Asking() { asking_ = false; }
  Asking(const Asking&) = delete;
  Asking& operator=(const Asking&) = delete;

 private:
  bool& asking_;
};

}  // namespace

CopyMerger::CopyMerger(BookVersions& versions, Prompts& prompts)
    : versions_(versions), prompts_(prompts) {}

bool CopyMerger::Declined(const BookCopy& copy) const {
  return std::find(declined_.begin(), declined_.end(), std::pair(copy.path, copy.content)) !=
         declined_.end();
}

std::optional<CopyMergeDone> CopyMerger::Offer(EntryEditor& editor, const NoteFileSession& session,
                                               const WordBook& book) {
  const std::u16string path = session.CurrentPath();
  if (asking_ || path.empty() || session.Loading() || session.Busy()) {
    return std::nullopt;
  }
  std::vector<BookCopy> copies = versions_.Copies(path, book);
  if (std::all_of(copies.begin(), copies.end(),
                  [this](const BookCopy& copy) { return Declined(copy); })) {
    return std::nullopt;
  }
  {
    const Asking asking(asking_);
    if (!prompts_.AskYesNo(MergeQuestion(copies.size()), kMergeCaption)) {
      for (const BookCopy& copy : copies) {
        declined_.emplace_back(copy.path, copy.content);
      }
      return std::nullopt;
    }
  }
  // Looked for again: while the question was up the book or its copies may have changed.
  if (session.CurrentPath() != path || session.Loading() || session.Busy()) {
    return std::nullopt;
  }
  copies = versions_.Copies(path, book);
  if (copies.empty()) {
    return std::nullopt;
  }
  const std::optional<WordBook> base = versions_.Base(path);
  std::vector<MergeSide> sides;
  std::vector<std::uint64_t> contents;
  for (const BookCopy& copy : copies) {
    sides.push_back({copy.book, copy.modifiedNs});
    contents.push_back(copy.content);
  }
  CopiesMerge merge =
      MergeCopies(base ? &*base : nullptr, {book, versions_.ModifiedNs(path)}, sides);
  const std::vector<BookChange> changes = ChangesBetween(book, merge.book);
  if (!changes.empty()) {
    const StepEdit edit = editor.ApplyStep(MergeLabel(copies.size()), changes);
    if (edit.saved != NoteFileSession::SaveResult::Saved) {
      return std::nullopt;  // the save told why; the copies wait for the next try
    }
  }
  // What is on the disk now is where this machine and the copies' met again.
  const NoteFileParts saved(book);
  versions_.Merged(path, saved.Parts(), contents);
  for (const BookCopy& copy : copies) {
    if (const std::optional<FileError> error = versions_.Trash(copy.path)) {
      prompts_.ShowMessage(CopyNotTrashedMessage(*error));
    }
  }
  return CopyMergeDone{copies.size(), std::move(merge.report)};
}

}  // namespace wordkit
