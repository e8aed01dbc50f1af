// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordnote/word_list.h"

#include <optional>

namespace wordkit::wordnote {

void BookWords::ForEach(const WordVisitor& visit) const {
  for (const WordEntryView e : book_) {
    visit(e);
  }
}

void NoteFileWords::ForEach(const WordVisitor& visit) const {
  NoteRecordReader reader(bytes_);
  for (NoteRecord r; reader.Next(r);) {
    visit(r);
  }
}

namespace {

// Whether the units hold a NUL or any surrogate: one pass the compiler can run many units at
// a time. Either sends the check to the reader, which tells them apart.
bool HoldsNulOrSurrogate(std::u16string_view units) {
  bool found = false;
  for (char16_t u : units) {
    found |= (u == 0) | ((u & 0xF800) == 0xD800);
  }
  return found;
}

// The records of a file written as every save writes it (byte-order mark, records with their
// separators ended by CR LF, the last by LF or CR LF, nothing else) come out of the reader
// with the words that run from each line's start to its first ';'. Whether those come in
// strictly ascending order, or nothing when the file is not so plain.
std::optional<bool> PlainFileInOrder(const NoteFileBytes& bytes) {
  const std::u16string_view units = bytes.Units();
  if (bytes.size() % 2 != 0 || units.empty() || units[0] != u'\uFEFF' ||
      HoldsNulOrSurrogate(units)) {
    return std::nullopt;
  }
  const std::size_t n = units.size();
  std::u16string_view previous;
  bool first = true;
  bool inOrder = true;
  for (std::size_t i = 1; i < n;) {
    const std::size_t start = i;
    while (i < n && units[i] != u';' && units[i] != u'\r' && units[i] != u'\n') {
      ++i;
    }
    if (i == n || units[i] != u';') {
      return std::nullopt;  // a line without ';', or one cut short
    }
    const std::u16string_view word = units.substr(start, i - start);
    while (i < n && units[i] != u'\r' && units[i] != u'\n') {
      ++i;
    }
    if (i + 1 < n && units[i] == u'\r' && units[i + 1] == u'\n') {
      i += 2;
    } else if (i + 1 == n && units[i] == u'\n') {
      i += 1;  // the last record's LF
    } else {
      return std::nullopt;  // a CR or LF alone, or a last line without its end
    }
    inOrder = inOrder && (first || previous < word);
    previous = word;
    first = false;
  }
  return inOrder;
}

}  // namespace

NoteFileCheck CheckNoteFile(const NoteFileBytes& bytes) {
  NoteFileCheck check;
  if (auto plain = PlainFileInOrder(bytes)) {
    check.inBookOrder = *plain;  // such a file shows no flaw
    return check;
  }
  NoteRecordReader reader(bytes);
  NoteRecord r;
  std::u16string_view previous;
  for (bool first = true; reader.Next(r); first = false) {
    if (!first && !(previous < r.word)) {
      check.inBookOrder = false;
    }
    previous = r.word;
  }
  check.findings = reader.Findings();
  return check;
}

}  // namespace wordkit::wordnote
