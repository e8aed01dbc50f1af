// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/word_book.h"

namespace wordkit {

// The editor's document: the one word book of the run. It is never marked modified, since
// every change through the entry dialog is saved when it is made.
class CWordkeepDoc {
 public:
  bool OnNewDocument() {
    book_.Clear();
    return true;
  }

  WordBook& Book() { return book_; }
  const WordBook& Book() const { return book_; }

 private:
  WordBook book_;
};

}  // namespace wordkit
