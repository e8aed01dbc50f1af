// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/note_file_bytes.h"
#include "core/word_book.h"

namespace wordkit {

// A note file is UTF-16LE text behind the byte-order mark FF FE, one record
// word;yomigana;meaning;count per line, lines ended by CR LF and the last one by LF alone.

// The bytes of the note file that stores the book, records in book order.
std::string EncodeNoteFile(const WordBook& book);

// EncodeNoteFile's bytes as consecutive parts, to be written in turn without joining them. On a
// little-endian machine they are the book's own block texts (WordBook::BlockRecords), so a
// save encodes nothing; they stay valid until the book changes or the parts go.
class NoteFileParts {
 public:
  explicit NoteFileParts(const WordBook& book);
  std::span<const std::string_view> Parts() const { return parts_; }

 private:
  std::vector<std::string> swapped_;  // the blocks' bytes on a big-endian machine
  std::vector<std::string_view> parts_;
};

// What a file held that the reading rules take in with a loss: a file with any of them was
// not written as a note file (or not by us), and saving the book over it may drop words.
enum class NoteFileFlaw {
  NoByteOrderMark,        // the first character is read as part of the first word
  OddLength,              // the last byte is left out
  LineFeedWithoutReturn,  // the line and the next one are read as one record
  LineWithoutSeparator,   // read as a record with the empty word
  NulCharacter,
  LoneSurrogate,  // half of a UTF-16 pair
};

struct NoteFileFinding {
  NoteFileFlaw flaw = NoteFileFlaw::NoByteOrderMark;
  std::size_t line = 0;  // the first line with it, 1-based, lines ended by LF

  friend bool operator==(const NoteFileFinding&, const NoteFileFinding&) = default;
};

// The first line of each flaw, 0 while not seen.
using NoteFileLines = std::array<std::size_t, 6>;

// The flaws a file showed, each once with its first line, in the order of NoteFileFlaw.
struct NoteFileFindings {
  std::vector<NoteFileFinding> found;

  bool Clean() const { return found.empty(); }
  const NoteFileFinding* Of(NoteFileFlaw flaw) const;
};

// Empties the book and fills it from the bytes, heard by an observer as resets; the first
// record of a word wins. Every byte
// sequence has a meaning, so decoding never fails; what was read with a loss is told. Bytes
// held as NoteFileBytes are read in place, other bytes through a copy.
NoteFileFindings DecodeNoteFile(std::string_view bytes, WordBook& book);
NoteFileFindings DecodeNoteFile(const NoteFileBytes& bytes, WordBook& book);
// The same, the book keeping the bytes as the storage of the records it takes as they are (every
// record of a file the book saved): a big book then costs little more than its file.
NoteFileFindings DecodeNoteFile(std::shared_ptr<const NoteFileBytes> bytes, WordBook& book);

// The bytes of a note file's first `lines` lines, each with its line feed, the byte-order mark
// included; the whole file when it has no more lines.
std::string_view NoteFileHead(std::string_view bytes, std::size_t lines);

// One record as the file holds it; the texts point into the reader that produced it (or its
// bytes) and stay valid while both live.
using NoteRecord = WordEntryView;

// Hands out a note file's records one by one in file order, duplicates and records with an
// empty word included. DecodeNoteFile is built on it. NoteFileBytes are read in place on a
// little-endian machine: they must outlive the reader. Other bytes are copied into units.
class NoteRecordReader {
 public:
  explicit NoteRecordReader(std::string_view bytes);
  explicit NoteRecordReader(const NoteFileBytes& bytes);
  NoteRecordReader(const NoteRecordReader&) = delete;
  NoteRecordReader& operator=(const NoteRecordReader&) = delete;
  // Fills the next record and returns true, or returns false when there is none left.
  bool Next(NoteRecord& record);
  // What the records read so far showed; all of the file's flaws once Next returned false.
  NoteFileFindings Findings() const;

 private:
  void Start(std::size_t byteCount);

  std::u16string copy_;       // the units, when the bytes cannot be read in place
  std::u16string_view text_;  // the file's UTF-16 units
  std::size_t cursor_ = 0;    // where the next line starts
  std::size_t line_ = 1;      // the line at the cursor
  bool finished_ = false;
  bool odd_ = false;
  NoteFileLines firstLine_{};  // of each flaw, 0 while not seen
};

}  // namespace wordkit
