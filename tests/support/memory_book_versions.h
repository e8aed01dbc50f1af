// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/book_merge.h"
#include "core/note_codec.h"
#include "seams/book_versions.h"

namespace wordkit::test_support {

// The versions of books in memory: a base and conflict copies that the test puts, and what the
// programs told of their reads, writes and merges. Copies merged or trashed are no longer
// offered; a copy that cannot be trashed says so.
class MemoryBookVersions final : public BookVersions {
 public:
  void PutBase(std::string bytes) { base_ = std::move(bytes); }
  // A copy beside the book with these bytes, changed at that time.
  void PutCopy(std::u16string path, std::string bytes, std::int64_t modifiedNs) {
    copies_[std::move(path)] = {std::move(bytes), modifiedNs};
  }
  void SetBookTime(std::int64_t modifiedNs) { bookTime_ = modifiedNs; }
  void FailTrash(std::u16string path) { failingTrash_.push_back(std::move(path)); }

  const std::optional<std::string>& BaseBytes() const { return base_; }
  const std::vector<std::u16string>& Trashed() const { return trashed_; }
  std::vector<std::u16string> CopiesLeft() const {
    std::vector<std::u16string> left;
    for (const auto& [path, copy] : copies_) {
      left.push_back(path);
    }
    return left;
  }
  int Seen() const { return seen_; }
  int Writes() const { return writes_; }
  int Merges() const { return merges_; }

  void Seen(std::u16string_view, std::string_view) override { ++seen_; }
  void Writing(std::u16string_view, std::span<const std::string_view>) override { ++writes_; }
  std::optional<WordBook> Base(std::u16string_view) override {
    if (!base_) {
      return std::nullopt;
    }
    WordBook base;
    DecodeNoteFile(*base_, base);
    return base;
  }
  std::int64_t ModifiedNs(std::u16string_view) override { return bookTime_; }
  std::vector<BookCopy> Copies(std::u16string_view, const WordBook& held) override {
    std::vector<BookCopy> found;
    for (const auto& [path, copy] : copies_) {
      const std::uint64_t content = std::hash<std::string>()(copy.bytes);
      if (std::count(merged_.begin(), merged_.end(), content) > 0) {
        continue;
      }
      BookCopy read{path, copy.modifiedNs, content, {}};
      DecodeNoteFile(copy.bytes, read.book);
      if (!BookHolds(held, read.book)) {
        found.push_back(std::move(read));
      }
    }
    return found;
  }
  bool Merged(std::u16string_view, std::span<const std::string_view> parts,
              std::span<const std::uint64_t> copies) override {
    ++merges_;
    base_ = std::string();
    for (std::string_view part : parts) {
      *base_ += part;
    }
    merged_.insert(merged_.end(), copies.begin(), copies.end());
    return true;
  }
  std::optional<FileError> Trash(std::u16string_view path) override {
    if (std::count(failingTrash_.begin(), failingTrash_.end(), path) > 0) {
      return FileError{FileProblem::AccessDenied, std::u16string(path), u"Permission denied", 13};
    }
    if (copies_.erase(std::u16string(path)) == 0) {
      ADD_FAILURE() << "a copy trashed that is not there";
    }
    trashed_.emplace_back(path);
    return std::nullopt;
  }

 private:
  struct Copy {
    std::string bytes;
    std::int64_t modifiedNs = 0;
  };
  std::optional<std::string> base_;
  std::map<std::u16string, Copy> copies_;
  std::vector<std::uint64_t> merged_;
  std::vector<std::u16string> trashed_;
  std::vector<std::u16string> failingTrash_;
  std::int64_t bookTime_ = 0;
  int seen_ = 0;
  int writes_ = 0;
  int merges_ = 0;
};

}  // namespace wordkit::test_support
