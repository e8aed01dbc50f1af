// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string_view>

#include "core/note_codec.h"
#include "core/note_file_bytes.h"
#include "core/word_book.h"
#include "core/word_entry.h"

namespace wordkit::formats {

using WordVisitor = std::function<void(const WordEntryView&)>;

// The words an export writes, in book order; a writer may go through them more than once.
class WordList {
 public:
  virtual void ForEach(const WordVisitor& visit) const = 0;
  // What went wrong while going through the words, for lists read as they are gone through.
  virtual std::string_view Failure() const { return {}; }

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

// Goes through the lines of a note file written as every save writes it (byte-order mark,
// records with their ';' ended by CR LF, the last by LF or CR LF), whose words run from each
// line's start to its first ';', piece after piece: each piece whole lines from a line's
// start, the last one to the file's end. Tells whether the words come in strictly ascending
// order, or that the file is not so plain.
class PlainLineScan {
 public:
  // False as soon as the lines are not plain.
  bool Feed(std::u16string_view units, bool last);
  bool InOrder() const { return inOrder_; }

 private:
  std::u16string previous_;
  bool first_ = true;
  bool inOrder_ = true;
};

// Reads a note file's records without keeping them: what it holds that reading loses, and
// whether its records can be written as they lie.
NoteFileCheck CheckNoteFile(const NoteFileBytes& bytes);

}  // namespace wordkit::formats
