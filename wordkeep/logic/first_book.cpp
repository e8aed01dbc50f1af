// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/first_book.h"

namespace wordkit {

FileDialogRequest FirstBookRequest(const std::vector<std::u16string>& recentBooks,
                                   std::u16string_view companionFolder) {
  FileDialogRequest request;
  if (!recentBooks.empty()) {
    const std::u16string& latest = recentBooks.front();
    const std::size_t slash = latest.rfind(u'/');
    if (slash != std::u16string::npos) {
      request.initialFolder = slash == 0 ? u"/" : latest.substr(0, slash);
      return request;
    }
  }
  if (!companionFolder.empty()) {
    request.initialFolder = std::u16string(companionFolder);
    request.initialName = u"notebook.note";
  }
  return request;
}

}  // namespace wordkit
