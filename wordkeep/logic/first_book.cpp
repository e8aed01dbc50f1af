// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/first_book.h"

#include "wordkeep/logic/wordkeep_texts.h"

namespace wordkit {

namespace {

// The folder and the name of a path.
std::pair<std::u16string, std::u16string> Parts(std::u16string_view path) {
  const std::size_t slash = path.rfind(u'/');
  if (slash == std::u16string_view::npos) {
    return {};
  }
  return {std::u16string(slash == 0 ? u"/" : path.substr(0, slash)),
          std::u16string(path.substr(slash + 1))};
}

}  // namespace

FileDialogRequest FirstBookRequest(const std::vector<std::u16string>& recentBooks,
                                   std::u16string_view companionBook,
                                   std::u16string_view documentsFolder) {
  FileDialogRequest request;
  if (!recentBooks.empty()) {
    request.initialFolder = Parts(recentBooks.front()).first;
    if (!request.initialFolder.empty()) {
      return request;
    }
  }
  if (auto [folder, name] = Parts(companionBook); !name.empty()) {
    request.initialFolder = std::move(folder);
    request.initialName = std::move(name);
    return request;
  }
  request.initialFolder = std::u16string(documentsFolder);
  request.caption = std::u16string(kFirstBookCaption);
  return request;
}

}  // namespace wordkit
