// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/recent_file_list.h"

#include <algorithm>

namespace wordkit {
namespace {

constexpr std::string_view kSection = "Recent File List";

std::string KeyOf(std::size_t index) {
  return "File" + std::to_string(index + 1);
}

}  // namespace

RecentFileList RecentFileList::Load(ProfileStore& profile) {
  std::vector<std::u16string> paths;
  for (std::size_t i = 0; i < kCapacity; ++i) {
    paths.push_back(profile.ReadString(kSection, KeyOf(i), u""));
  }
  return RecentFileList(paths);
}

void RecentFileList::Save(ProfileStore& profile) const {
  for (std::size_t i = 0; i < kCapacity; ++i) {
    if (i < paths_.size()) {
      profile.WriteString(kSection, KeyOf(i), paths_[i]);
    } else {
      profile.RemoveKey(kSection, KeyOf(i));
    }
  }
}

RecentFileList::RecentFileList(const std::vector<std::u16string>& paths) {
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    if (!it->empty()) {
      Add(*it);
    }
  }
}

void RecentFileList::Add(std::u16string_view path) {
  Remove(path);
  paths_.insert(paths_.begin(), std::u16string(path));
  if (paths_.size() > kCapacity) {
    paths_.resize(kCapacity);
  }
}

void RecentFileList::Remove(std::u16string_view path) {
  std::erase(paths_, path);
}

}  // namespace wordkit
