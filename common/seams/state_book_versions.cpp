// SPDX-License-Identifier: GPL-3.0-or-later
#include "seams/state_book_versions.h"

#include <cstring>
#include <memory>
#include <utility>

#include "core/note_codec.h"
#include "core/utf.h"
#include "files/file_identity.h"
#include "files/merge_base.h"
#include "files/trash.h"

namespace wordkit {
namespace {

// Paths are UTF-8 on the disk, as the programs' file dialogs give them.
std::string Local(std::u16string_view path) {
  return ToUtf8(path);
}

std::u16string Shown(const std::string& path) {
  return FromUtf8(path).value_or(std::u16string(path.begin(), path.end()));
}

class NoVersions final : public BookVersions {
 public:
  void Seen(std::u16string_view, std::string_view) override {}
  void Writing(std::u16string_view, std::span<const std::string_view>) override {}
  std::optional<WordBook> Base(std::u16string_view) override { return std::nullopt; }
  std::int64_t ModifiedNs(std::u16string_view) override { return 0; }
  std::vector<BookCopy> Copies(std::u16string_view, const WordBook&) override { return {}; }
  bool Merged(std::u16string_view, std::span<const std::string_view>,
              std::span<const std::uint64_t>) override {
    return true;
  }
  std::optional<FileError> Trash(std::u16string_view) override { return std::nullopt; }
};

}  // namespace

BookVersions& NoBookVersions() {
  static NoVersions none;
  return none;
}

StateBookVersions::StateBookVersions(std::string stateFolder)
    : stateFolder_(std::move(stateFolder)) {}

void StateBookVersions::Seen(std::u16string_view book, std::string_view bytes) {
  KeepSeenBook(PlaceOfMergeBase(Local(book), stateFolder_), bytes);
}

void StateBookVersions::Writing(std::u16string_view book, std::span<const std::string_view> parts) {
  KeepWrittenBook(PlaceOfMergeBase(Local(book), stateFolder_), parts);
}

std::optional<WordBook> StateBookVersions::Base(std::u16string_view book) {
  std::optional<NoteFileBytes> bytes = ReadMergeBase(PlaceOfMergeBase(Local(book), stateFolder_));
  if (!bytes) {
    return std::nullopt;
  }
  WordBook base;
  DecodeNoteFile(std::make_shared<const NoteFileBytes>(std::move(*bytes)), base);
  return base;
}

std::int64_t StateBookVersions::ModifiedNs(std::u16string_view book) {
  return IdentityOfPath(Local(book)).modifiedNs;
}

std::vector<BookCopy> StateBookVersions::Copies(std::u16string_view book, const WordBook& held) {
  std::vector<BookCopy> copies;
  for (WaitingCopy& waiting : CopiesToMerge(PlaceOfMergeBase(Local(book), stateFolder_), held)) {
    copies.push_back({Shown(waiting.path), waiting.identity.modifiedNs, waiting.content,
                      std::move(waiting.book)});
  }
  return copies;
}

bool StateBookVersions::Merged(std::u16string_view book, std::span<const std::string_view> parts,
                               std::span<const std::uint64_t> copies) {
  return KeepMergedBook(PlaceOfMergeBase(Local(book), stateFolder_), parts, copies);
}

std::optional<FileError> StateBookVersions::Trash(std::u16string_view copy) {
  const int error = MoveToTrash(Local(copy));
  if (error == 0) {
    return std::nullopt;
  }
  return FileError{ProblemOfSystemError(error, FileProblem::Other), std::u16string(copy),
                   FromUtf8(std::strerror(error)).value_or(u""), error};
}

}  // namespace wordkit
