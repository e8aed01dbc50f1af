#include "wordnote/export_text.h"

#include "core/note_codec.h"

namespace wordkit::wordnote {

TableWriter ExportText(const WordBook& book, bool withHeader) {
  TableWriter writer;
  if (withHeader) {
    writer.Raw(kExportHeader);
  }
  for (const WordEntryView e : book) {
    writer.Row(e.word, e.yomigana, e.meaning, e.repeatCount);
  }
  return writer;
}

ExportedNoteFile ExportNoteFile(std::string_view noteBytes, bool withHeader) {
  // The records of a saved file are in book order already, each word once: they go out as
  // they are read. The first record out of order means the book must be built after all.
  // A unit of two bytes takes at most three in UTF-8 and line ends take fewer, so the text
  // seldom needs more than half as much again as the file.
  TableWriter writer(noteBytes.size() / 2 * 3 + kExportHeader.size());
  if (withHeader) {
    writer.Raw(kExportHeader);
  }
  NoteRecordReader reader(noteBytes);
  NoteRecord r;
  std::u16string_view previous;
  for (bool first = true; reader.Next(r); first = false) {
    if (!first && !(previous < r.word)) {
      writer = TableWriter();
      WordBook book;
      NoteFileFindings findings = DecodeNoteFile(noteBytes, book);
      return {ExportText(book, withHeader), std::move(findings)};
    }
    previous = r.word;
    writer.Row(r.word, r.yomigana, r.meaning, r.repeatCount);
  }
  return {std::move(writer), reader.Findings()};
}

}  // namespace wordkit::wordnote
