#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/word_book.h"

namespace wordkit {

// A note file is UTF-16LE text behind the byte-order mark FF FE, one record
// word;yomigana;meaning;count per line, lines ended by CR LF and the last one by LF alone.

// The bytes of the note file that stores the book, records in book order.
std::string EncodeNoteFile(const WordBook& book);

// Empties the book and fills it from the bytes; the first record of a word wins. Every byte
// sequence has a meaning, so decoding never fails.
void DecodeNoteFile(std::string_view bytes, WordBook& book);

// One record as the file holds it; the texts point into the reader that produced it (or its
// bytes) and stay valid while both live.
struct NoteRecord {
  std::u16string_view word;
  std::u16string_view yomigana;
  std::u16string_view meaning;
  std::int32_t repeatCount = 0;

  WordEntry ToEntry() const;
};

// Hands out a note file's records one by one in file order, duplicates and records with an
// empty word included. DecodeNoteFile is built on it. The reader may read the bytes in place:
// they must outlive it.
class NoteRecordReader {
 public:
  explicit NoteRecordReader(std::string_view bytes);
  NoteRecordReader(const NoteRecordReader&) = delete;
  NoteRecordReader& operator=(const NoteRecordReader&) = delete;
  // Fills the next record and returns true, or returns false when there is none left.
  bool Next(NoteRecord& record);

 private:
  std::u16string copy_;       // the units, when the bytes cannot be read in place
  std::u16string_view text_;  // the file's UTF-16 units
  std::size_t cursor_ = 0;    // where the next line starts
  bool finished_ = false;
};

}  // namespace wordkit
