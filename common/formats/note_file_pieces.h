// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/note_file_bytes.h"
#include "formats/byte_source.h"
#include "formats/word_list.h"

namespace wordkit::formats {

// A note file read a piece at a time: each piece is the byte-order mark and whole records
// (ended by CR LF), or the file's last ones, so that the note reader reads it as a file.
class NoteFilePieces {
 public:
  NoteFilePieces(ByteSource& source, std::size_t pieceBytes)
      : source_(source), pieceBytes_(pieceBytes) {}
  // The next piece and whether it is the last; nothing at the end or when reading failed
  // (Failure then tells why).
  const NoteFileBytes* Next(bool& last);
  const std::string& Failure() const { return failure_; }

 private:
  ByteSource& source_;
  std::size_t pieceBytes_;
  std::size_t offset_ = 2;  // after the byte-order mark
  bool done_ = false;
  std::string pending_;  // bytes read and not yet handed out
  NoteFileBytes piece_;
  std::string failure_;
};

// CheckNoteFile of a file read in pieces, for a file written as every save writes it:
// whether its records come in book order, or nothing when it is not so plain (or could not
// be read), which the whole file then tells.
std::optional<bool> PlainNoteFileInOrder(ByteSource& source, std::size_t pieceBytes = 1 << 20);

// The records of a plain note file in book order, read a piece at a time whenever they are
// gone through. Failure tells what went wrong on the way: reading, or a file changed since
// it was checked.
class NoteFilePieceWords final : public WordList {
 public:
  explicit NoteFilePieceWords(ByteSource& source, std::size_t pieceBytes = 1 << 20)
      : source_(source), pieceBytes_(pieceBytes) {}
  void ForEach(const WordVisitor& visit) const override;
  std::string_view Failure() const override { return failure_; }

 private:
  ByteSource& source_;
  std::size_t pieceBytes_;
  mutable std::string failure_;
};

}  // namespace wordkit::formats
