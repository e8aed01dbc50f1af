// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/note_file_pieces.h"

#include <cstring>

#include "core/note_codec.h"
#include "core/translation.h"

namespace wordkit::formats {
namespace {

// Where the bytes after the last CR LF start, counting whole UTF-16 units; 0 when there is
// none.
std::size_t AfterLastLineEnd(std::string_view bytes) {
  // The length is given because the literal holds NUL bytes; without it the view would end after
  // the CR.
  constexpr std::string_view kLineEnd("\r\0\n\0", 4);
  // Goes back two bytes at a time from an even offset (7 bytes start at 6), as the same four bytes
  // at an odd offset would be halves of other characters. Next keeps the bytes starting on a unit
  // boundary by cutting at even offsets.
  for (std::size_t end = bytes.size() & ~std::size_t{1}; end >= 4; end -= 2) {
    if (bytes.substr(end - 4, 4) == kLineEnd) {
      return end;
    }
  }
  return 0;
}

}  // namespace

const NoteFileBytes* NoteFilePieces::Next(bool& last) {
  while (!done_) {
    const std::size_t before = pending_.size();
    pending_.resize(before + pieceBytes_);
    auto got = source_.ReadAt(offset_, pending_.data() + before, pieceBytes_, failure_);
    if (!got) {
      // Later calls return nothing too, instead of trying the source again.
      done_ = true;
      return nullptr;
    }
    pending_.resize(before + *got);
    offset_ += *got;
    // The end shows as a read of zero bytes, so a file that ends in CR LF gives one more piece,
    // the mark alone, with last set.
    last = *got == 0;
    std::size_t cut = last ? pending_.size() : AfterLastLineEnd(pending_);
    if (cut == 0 && !last) {
      continue;  // a record longer than a piece: read on
    }
    done_ = last;
    piece_.resize(2 + cut);
    std::memcpy(piece_.data(), "\xFF\xFE", 2);
    if (cut > 0) {
      std::memcpy(piece_.data() + 2, pending_.data(), cut);
    }
    pending_.erase(0, cut);
    // The next call overwrites this piece, so a caller that needs it longer has to copy it.
    return &piece_;
  }
  return nullptr;
}

std::optional<bool> PlainNoteFileInOrder(ByteSource& source, std::size_t pieceBytes) {
  char mark[2];
  std::string failure;
  auto got = source.ReadAt(0, mark, 2, failure);
  if (!got || *got != 2 || std::memcmp(mark, "\xFF\xFE", 2) != 0) {
    return std::nullopt;
  }
  NoteFilePieces pieces(source, pieceBytes);
  PlainLineScan scan;
  bool last = false;
  while (const NoteFileBytes* piece = pieces.Next(last)) {
    // Pieces before the last are cut at even offsets, so an odd size means a file that ends in
    // half a unit. The first unit left out is the mark that Next puts before each piece.
    if (piece->size() % 2 != 0 || !scan.Feed(piece->Units().substr(1), last)) {
      return std::nullopt;
    }
    if (last) {
      return scan.InOrder();
    }
  }
  return std::nullopt;  // not read to its end
}

void NoteFilePieceWords::ForEach(const WordVisitor& visit) const {
  failure_.clear();
  NoteFilePieces pieces(source_, pieceBytes_);
  std::u16string previous;
  bool first = true;
  bool last = false;
  while (const NoteFileBytes* piece = pieces.Next(last)) {
    NoteRecordReader reader(*piece);
    for (NoteRecord r; reader.Next(r);) {
      // The previous word is a copy, because the check also spans two pieces and Next reuses its
      // buffer. Equal words fail as well as falling ones. Records before the failure have been
      // visited by then, so a caller looks at Failure afterwards.
      if (!first && !(std::u16string_view(previous) < r.word)) {
        failure_ = Tr("changed while it was read");
        return;
      }
      first = false;
      previous.assign(r.word);
      visit(r);
    }
    if (!reader.Findings().Clean()) {
      failure_ = Tr("changed while it was read");
      return;
    }
    if (last) {
      return;
    }
  }
  if (!pieces.Failure().empty()) {
    failure_ = pieces.Failure();
  } else if (!last) {
    // A failed read that gave no reason ends here, so it still leaves a failure.
    failure_ = Tr("changed while it was read");
  }
}

}  // namespace wordkit::formats
