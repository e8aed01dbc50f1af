// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "seams/profile_store.h"

namespace wordkit {

// The note files last loaded or saved through a file dialog, newest first, each once. The
// profile keeps them in the section "Recent File List" as File1 (the newest) to File4.
class RecentFileList {
 public:
  static constexpr std::size_t kCapacity = 4;

  static RecentFileList Load(ProfileStore& profile);
  // Writes the list whole; a key beyond its length goes, so a shorter list leaves none behind.
  void Save(ProfileStore& profile) const;

  RecentFileList() = default;
  // Keeps the first kCapacity distinct, non-empty paths, in the given order.
  explicit RecentFileList(const std::vector<std::u16string>& paths);

  // Puts the path first; an older entry of it goes, and so does the oldest beyond capacity.
  void Add(std::u16string_view path);
  void Remove(std::u16string_view path);
  const std::vector<std::u16string>& Paths() const { return paths_; }

 private:
  std::vector<std::u16string> paths_;
};

}  // namespace wordkit
