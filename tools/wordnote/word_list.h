// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "core/note_codec.h"
#include "core/note_file_bytes.h"
#include "core/word_book.h"
#include "core/word_entry.h"

namespace wordkit::wordnote {

using WordVisitor = std::function<void(const WordEntryView&)>;

// The words an export writes, in book order; a writer may go through them more than once.
class WordList {
 public:
  virtual void ForEach(const WordVisitor& visit) const = 0;

 protected:
  ~WordList() = default;
};

class BookWords final : public WordList {
 public:
  explicit BookWords(const WordBook& book) : book_(book) {}
  void ForEach(const WordVisitor& visit) const override;

 private:
  const WordBook& book_;
};

// The records of a note file that holds each word once and in book order, as every saved
// one does: read where they lie, no book built.
class NoteFileWords final : public WordList {
 public:
  explicit NoteFileWords(const NoteFileBytes& bytes) : bytes_(bytes) {}
  void ForEach(const WordVisitor& visit) const override;

 private:
  const NoteFileBytes& bytes_;
};

struct NoteFileCheck {
  NoteFileFindings findings;
  bool inBookOrder = true;  // each word once, in ascending order
};

// Reads a note file's records without keeping them: what it holds that reading loses, and
// whether its records can be written as they lie.
NoteFileCheck CheckNoteFile(const NoteFileBytes& bytes);

}  // namespace wordkit::wordnote
