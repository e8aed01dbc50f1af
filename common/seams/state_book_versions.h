// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "seams/book_versions.h"

namespace wordkit {

// The versions of books on the disk: merge bases in the state folder (files/merge_base.h),
// conflict copies beside the books (files/conflict_copies.h), the freedesktop.org trash.
class StateBookVersions final : public BookVersions {
 public:
  // `stateFolder` as KitStateFolder() gives it.
  explicit StateBookVersions(std::string stateFolder);

  void Seen(std::u16string_view book, std::string_view bytes) override;
  void Writing(std::u16string_view book, std::span<const std::string_view> parts) override;
  std::optional<WordBook> Base(std::u16string_view book) override;
  std::int64_t ModifiedNs(std::u16string_view book) override;
  std::vector<BookCopy> Copies(std::u16string_view book, const WordBook& held) override;
  bool Merged(std::u16string_view book, std::span<const std::string_view> parts,
              std::span<const std::uint64_t> copies) override;
  std::optional<FileError> Trash(std::u16string_view copy) override;

 private:
  std::string stateFolder_;
};

}  // namespace wordkit
