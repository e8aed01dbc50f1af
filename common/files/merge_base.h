// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/note_file_bytes.h"
#include "core/word_book.h"
#include "files/file_identity.h"

namespace wordkit {

// The merge base of a book is the version of it that this machine and another one last had
// alike: the common ancestor of what this machine has and what the other changed, when both
// changed the book apart and a sync engine left one of the versions as a conflict copy.
//
// Every program that reads or writes the book keeps it, by these rules:
// - a book read whole (not caught halfway) becomes the base when it came from elsewhere: not a
// version this machine
//   wrote (those are remembered, not kept: the other machine may not have them yet), and not
//   while conflict copies wait beside it that it does not hold (the base is their ancestor
//   until they are merged);
// - the book just written merged with its conflict copies becomes the base, and the copies are
//   remembered as merged.
// It lives in the state folder as KEY.base, a note file, and KEY.base-info, what it knows of
// the versions; KEY is named after the book's resolved path. Both are replaced whole under a
// lock, so that programs keeping it at once see one or the other.
struct MergeBasePlace {
  std::string book;   // the book's resolved path
  std::string bytes;  // the base itself
  std::string info;
};

MergeBasePlace PlaceOfMergeBase(const std::string& bookPath, const std::string& stateFolder);

// The book's bytes just read whole.
void KeepSeenBook(const MergeBasePlace& place, std::string_view bytes);
// The book's bytes about to be written (remembered for a book that has a base).
void KeepWrittenBook(const MergeBasePlace& place, std::span<const std::string_view> parts);
// The book's bytes just written, merged with the copies of these contents (ContentHash).
// False when the base could not be written.
bool KeepMergedBook(const MergeBasePlace& place, std::span<const std::string_view> parts,
                    std::span<const std::uint64_t> copies);

// The base as kept, or nothing.
std::optional<NoteFileBytes> ReadMergeBase(const MergeBasePlace& place);

// A conflict copy read for a merge.
struct WaitingCopy {
  std::string path;
  FileIdentity identity;
  std::uint64_t content = 0;  // ContentHash of its bytes
  WordBook book;
};

// The conflict copies beside the book (FindConflictCopies) that bring it something: read whole,
// neither merged on this machine before nor held by `book` already (BookHolds).
std::vector<WaitingCopy> CopiesToMerge(const MergeBasePlace& place, const WordBook& book);

}  // namespace wordkit
