// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace wordkit {

// The largest note file either program reads: 256 MiB, some 3.5 million words, far above any
// real word book (a book of 1,000,000 words is about 72 MiB). A bigger file is refused before
// it is read, so that neither program freezes reading it nor holds gigabytes for it.
inline constexpr std::size_t kLargestNoteFileMiB = 256;
inline constexpr std::size_t kLargestNoteFile = kLargestNoteFileMiB << 20;

// A note file's bytes, kept in storage of UTF-16 code units so that the note reader can take
// the units in place (on a little-endian machine they are the file's bytes) without a copy and
// without reading one type's storage as another's. Storage is not cleared before a file is
// read into it: a big word book is written once, by the read itself.
class NoteFileBytes {
 public:
  NoteFileBytes() = default;
  explicit NoteFileBytes(std::string_view bytes);
  NoteFileBytes(const NoteFileBytes& other);
  NoteFileBytes& operator=(const NoteFileBytes& other);
  NoteFileBytes(NoteFileBytes&&) noexcept = default;
  NoteFileBytes& operator=(NoteFileBytes&&) noexcept = default;

  // Grows or shrinks to `bytes` bytes, keeping those already there; added bytes are unset
  // until written through data().
  void resize(std::size_t bytes);

  char* data() { return reinterpret_cast<char*>(units_.get()); }
  const char* data() const { return reinterpret_cast<const char*>(units_.get()); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view Bytes() const { return {data(), size_}; }
  // The storage's whole code units; an odd last byte is not among them.
  std::u16string_view Units() const { return {units_.get(), size_ / 2}; }

  friend bool operator==(const NoteFileBytes& a, std::string_view b) { return a.Bytes() == b; }

 private:
  struct Free {
    void operator()(char16_t* units) const;
  };
  std::unique_ptr<char16_t[], Free> units_;
  std::size_t capacity_ = 0;  // in bytes, even
  std::size_t size_ = 0;
};

// Whether the bytes look like a note file caught before its writer was done: nothing at all (a
// copy that has only just begun), or a note file whose last record lacks the line feed that ends
// every record (an empty book is its byte-order mark alone). Text without the byte-order mark is
// no note file written by a program, and is not judged.
bool NoteFileLooksCut(std::string_view bytes);
// The same judged from the file's size and its first and last two bytes (fewer when it is
// shorter), for a file that is not read whole.
bool NoteFileLooksCut(std::uint64_t size, std::string_view firstTwo, std::string_view lastTwo);

}  // namespace wordkit
