// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/word_book.h"
#include "seams/file_error.h"

namespace wordkit {

// A conflict copy of a book, read for a merge.
struct BookCopy {
  std::u16string path;
  std::int64_t modifiedNs = 0;
  std::uint64_t content = 0;  // what tells these bytes from others
  WordBook book;
};

// The other versions of a book that a merge meets: the merge base this machine keeps of it (see
// files/merge_base.h for the rules), and the conflict copies a sync engine left beside it.
// Every program that reads or writes a book tells what it read and wrote.
class BookVersions {
 public:
  virtual ~BookVersions() = default;
  // The book's bytes were just read whole.
  virtual void Seen(std::u16string_view book, std::string_view bytes) = 0;
  // The book's bytes are about to be written.
  virtual void Writing(std::u16string_view book, std::span<const std::string_view> parts) = 0;
  // The book's merge base, or nothing.
  virtual std::optional<WordBook> Base(std::u16string_view book) = 0;
  // When the book's file was last changed; 0 when it cannot be told.
  virtual std::int64_t ModifiedNs(std::u16string_view book) = 0;
  // The conflict copies beside the book that bring `held` something (neither merged here
  // before nor held by it already).
  virtual std::vector<BookCopy> Copies(std::u16string_view book, const WordBook& held) = 0;
  // The book was just written merged with the copies of these contents: its bytes are the base
  // from now on. False when that could not be kept.
  virtual bool Merged(std::u16string_view book, std::span<const std::string_view> parts,
                      std::span<const std::uint64_t> copies) = 0;
  // Moves a merged copy to the desktop's trash; nothing, or why it stayed.
  virtual std::optional<FileError> Trash(std::u16string_view copy) = 0;
};

// Keeps nothing and finds no copies, for callers given none.
BookVersions& NoBookVersions();

}  // namespace wordkit
