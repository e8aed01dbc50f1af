// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/book_change.h"

namespace wordkit {

void ApplyChanges(const std::vector<BookChange>& changes, WordBook& book) {
  for (const BookChange& change : changes) {
    switch (change.kind) {
      case BookChange::Kind::Add:
        book.AddWord(change.word, change.yomigana, change.meaning);
        break;
      case BookChange::Kind::Modify:
        book.ModifyWord(change.word, change.yomigana, change.meaning);
        break;
      case BookChange::Kind::Delete:
        book.DeleteWord(change.word);
        break;
    }
  }
}

}  // namespace wordkit
