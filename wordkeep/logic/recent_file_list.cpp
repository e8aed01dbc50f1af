#include "wordkeep/logic/recent_file_list.h"

#include <algorithm>

namespace wordkit {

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
