// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/book_merge.h"
#include "seams/book_versions.h"
#include "seams/prompts.h"
#include "wordkeep/logic/entry_editor.h"
#include "wordkeep/logic/note_file_session.h"

namespace wordkit {

// What a merge of conflict copies did, for the report window.
struct CopyMergeDone {
  std::size_t copies = 0;
  BookMergeReport report;
};

// The editor's merge of the conflict copies that a sync engine left beside its book, when the
// book was changed on two machines apart.
class CopyMerger {
 public:
  CopyMerger(BookVersions& versions, Prompts& prompts);

  // Called when the book was opened or followed, or its folder changed. When copies wait beside
  // it that bring it something, asks once (a copy turned down is not asked about again, while
  // a new one is): 예 merges them into the book over its merge base, saves it as one step of the
  // editor, keeps what was saved as the base, and moves each merged copy to the trash. What the
  // merge did; nothing when nothing was merged (no copies, 아니요, a failed save).
  std::optional<CopyMergeDone> Offer(EntryEditor& editor, const NoteFileSession& session,
                                     const WordBook& book);

 private:
  bool Declined(const BookCopy& copy) const;

  BookVersions& versions_;
  Prompts& prompts_;
  std::vector<std::pair<std::u16string, std::uint64_t>> declined_;  // path and contents
  bool asking_ = false;
};

}  // namespace wordkit
