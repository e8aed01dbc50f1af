// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordnote/word_list.h"

namespace wordkit::wordnote {

void BookWords::ForEach(const WordVisitor& visit) const {
  for (const WordEntryView e : book_) {
    visit(e);
  }
}

void NoteFileWords::ForEach(const WordVisitor& visit) const {
  NoteRecordReader reader(bytes_);
  for (NoteRecord r; reader.Next(r);) {
    visit(r);
  }
}

NoteFileCheck CheckNoteFile(const NoteFileBytes& bytes) {
  NoteFileCheck check;
  NoteRecordReader reader(bytes);
  NoteRecord r;
  std::u16string_view previous;
  for (bool first = true; reader.Next(r); first = false) {
    if (!first && !(previous < r.word)) {
      check.inBookOrder = false;
    }
    previous = r.word;
  }
  check.findings = reader.Findings();
  return check;
}

}  // namespace wordkit::wordnote
