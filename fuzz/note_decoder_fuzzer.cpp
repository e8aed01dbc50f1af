// SPDX-License-Identifier: GPL-3.0-or-later
// Every byte sequence is a note file. For each input the fuzzer checks that decoding never
// crashes; that the book equals the one built record by record, first of equal words
// winning, and both tell the same flaws, each at a line the file has; that every word sits at the
// row its position names; and that the book survives being saved and read again. Decoded texts can
// hold neither ';' (it ends a field) nor a CR LF pair (it ends a line), so encoding writes nothing
// the decoder would split otherwise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/note_codec.h"
#include "core/word_book.h"

namespace {

void Check(bool holds) {
  if (!holds) {
    std::abort();
  }
}

wordkit::WordBook RecordByRecord(std::string_view bytes, wordkit::NoteFileFindings& findings) {
  wordkit::WordBook book;
  wordkit::NoteRecordReader reader(bytes);
  wordkit::NoteRecord record;
  while (reader.Next(record)) {
    book.InsertIfAbsent(record);
  }
  findings = reader.Findings();
  return book;
}

// Lines end in LF, so a file has one line more than it has LF units.
std::size_t LinesOf(std::string_view bytes) {
  std::size_t lines = 1;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    lines += bytes[i] == '\n' && bytes[i + 1] == 0 ? 1 : 0;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  wordkit::WordBook book;
  const wordkit::NoteFileFindings findings = wordkit::DecodeNoteFile(bytes, book);
  wordkit::NoteFileFindings recordFindings;
  Check(book == RecordByRecord(bytes, recordFindings));
  Check(findings.found == recordFindings.found);
  const std::size_t lines = LinesOf(bytes);
  for (const wordkit::NoteFileFinding& finding : findings.found) {
    Check(finding.line >= 1 && finding.line <= lines);
  }

  std::size_t row = 0;
  for (const wordkit::WordEntryView entry : book) {
    Check(book.PositionOf(entry.word) == row && book.At(row) == entry &&
          book.At(row).word.data() == entry.word.data());
    ++row;
  }
  Check(row == book.Count());

  std::string saved = wordkit::EncodeNoteFile(book);
  wordkit::WordBook reread;
  wordkit::DecodeNoteFile(saved, reread);
  Check(reread == book);
  Check(wordkit::EncodeNoteFile(reread) == saved);
  return 0;
}
