// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/word_list.h"

#include <optional>

#include "formats/unit_search.h"

namespace wordkit::formats {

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

std::optional<bool> PlainFileInOrder(const NoteFileBytes& bytes) {
  const std::u16string_view units = bytes.Units();
  if (bytes.size() % 2 != 0 || units.empty() || units[0] != u'\uFEFF') {
    return std::nullopt;
  }
  PlainLineScan scan;
  if (!scan.Feed(units.substr(1), true)) {
    return std::nullopt;
  }
  return scan.InOrder();
}

}  // namespace

bool PlainLineScan::Feed(std::u16string_view units, bool last) {
  if (HoldsNulOrSurrogate(units)) {
    return false;
  }
  const std::size_t n = units.size();
  for (std::size_t i = 0; i < n;) {
    const std::size_t start = i;
    i = FindFirstOf(units, i, u';', u'\r', u'\n');
    if (i == n || units[i] != u';') {
      return false;  // a line without ';', or one cut short
    }
    const std::u16string_view word = units.substr(start, i - start);
    i = FindFirstOf(units, i, u'\r', u'\n', u'\n');
    if (i + 1 < n && units[i] == u'\r' && units[i + 1] == u'\n') {
      i += 2;
    } else if (last && i + 1 == n && units[i] == u'\n') {
      i += 1;  // the last record's LF
    } else {
      return false;  // a CR or LF alone, or a last line without its end
    }
    inOrder_ = inOrder_ && (first_ || std::u16string_view(previous_) < word);
    previous_.assign(word);
    first_ = false;
  }
  return true;
}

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

}  // namespace wordkit::formats
