// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "formats/export_text.h"
#include "formats/note_file_pieces.h"
#include "formats/table_export_in_pieces.h"
#include "formats/word_list.h"
#include "tests/formats/string_source.h"

namespace wordkit::formats {
namespace {

// UTF-16LE bytes of ASCII text, behind the byte-order mark unless told otherwise.
std::string Note(const std::string& text, bool mark = true) {
  std::string bytes = mark ? std::string("\xFF\xFE") : std::string();
  for (char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// Forty records in book order, more pieces than threads.
std::string Forty() {
  std::string text;
  for (int i = 10; i < 50; ++i) {
    text += "w" + std::to_string(i) + ";r;m;" + std::to_string(i) + (i < 49 ? "\r\n" : "\n");
  }
  return Note(text);
}

// Whether the records can be written as they lie must agree with what the note reader makes
// of them, for plain files and for every kind of file that is not so plain.
TEST(CheckNoteFile, TellsWhetherTheRecordsComeInBookOrderEachWordOnce) {
  const struct Case {
    std::string bytes;
    bool inOrder;
  } cases[] = {
      {Note("a;b;c;1\r\nd;e;f;12\n"), true},
      {Note("a;b;c;1\r\nd;e;f;12\r\n"), true},
      {Note(""), true},
      {Note("d;e;f;1\r\na;b;c;1\n"), false},
      {Note("a;b;c;1\r\na;x;y;2\n"), false},  // the same word twice
      {Note("a;b;c;1\r\nab;x;y;2\r\nb;;;3\n"), true},
      {Note("b;1\r\na\n"), false},               // a line without ';' reads as the empty word
      {Note("b;x;y;1\na;x;y;2\n"), true},        // LF alone: one record, word b
      {Note("b;x;y;1\r\r\na;x;y;2\n"), false},   // a CR inside the line
      {Note("ab;;;1\r\nb;;;1\n", false), true},  // no byte-order mark: the a stays
      {Note("b;;;1\r\na;;;1\n", false), false},
      {Note("a;b;c;1\r\nb;b;c;1\n") + "x", true},  // an odd last byte
      {Forty(), true},
  };
  for (const Case& c : cases) {
    NoteFileBytes bytes(c.bytes);
    NoteFileCheck check = CheckNoteFile(bytes);
    EXPECT_EQ(check.inBookOrder, c.inOrder) << c.bytes;
    NoteRecordReader reader(bytes);
    NoteRecord r;
    std::u16string previous;
    bool ascending = true;
    for (bool first = true; reader.Next(r); first = false) {
      ascending = ascending && (first || previous < r.word);
      previous = r.word;
    }
    EXPECT_EQ(check.inBookOrder, ascending) << c.bytes;
    EXPECT_EQ(check.findings.found, reader.Findings().found) << c.bytes;

    // Read a piece at a time, a plain file gives the same answer and the same records,
    // wherever the pieces end; any other file is left to be read whole.
    std::vector<WordEntry> records;
    for (NoteRecordReader again(bytes); again.Next(r);) {
      records.push_back(r.ToEntry());
    }
    for (std::size_t pieceBytes : {1u, 3u, 8u, 1u << 20}) {
      StringSource source(c.bytes);
      std::optional<bool> plain = PlainNoteFileInOrder(source, pieceBytes);
      if (!plain) {
        continue;
      }
      EXPECT_EQ(*plain, c.inOrder) << pieceBytes << ": " << c.bytes;
      EXPECT_TRUE(check.findings.Clean()) << c.bytes;
      std::vector<WordEntry> read;
      NoteFilePieceWords words(source, pieceBytes);
      words.ForEach([&](const WordEntryView& e) { read.push_back(e.ToEntry()); });
      if (*plain) {
        EXPECT_EQ(words.Failure(), "") << pieceBytes << ": " << c.bytes;
        EXPECT_EQ(read, records) << pieceBytes << ": " << c.bytes;
      }
      // The text written from pieces on several threads is the text of the words in turn,
      // or a refusal when they are not in order after all.
      StringDestination whole, inPieces;
      ByteSink wholeSink(whole), piecesSink(inPieces);
      ExportText(NoteFileWords(bytes), wholeSink, ',', true);
      wholeSink.Flush();
      std::string failure;
      bool written = ExportTextInPieces(source, piecesSink, ',', true, failure, pieceBytes);
      piecesSink.Flush();
      EXPECT_EQ(written, *plain) << pieceBytes << ": " << c.bytes;
      if (written) {
        EXPECT_EQ(inPieces.Text(), whole.Text()) << pieceBytes << ": " << c.bytes;
      } else {
        EXPECT_EQ(failure, "changed while it was read") << pieceBytes << ": " << c.bytes;
      }
    }
  }
}

TEST(CheckNoteFile, PiecesTellThePlainFilesApart) {
  const struct Case {
    std::string bytes;
    std::optional<bool> plain;
  } cases[] = {
      {Note("a;b;c;1\r\nd;e;f;12\n"), true},
      {Note("d;e;f;1\r\na;b;c;1\n"), false},
      {Note("a;b;c;1\r\nd;e;f;12\n", false), std::nullopt},
      {Note("a;b;c;1\nd;e;f;12\n"), std::nullopt},
      {Note("a;b;c;1\r\nd\r\n"), std::nullopt},
      {Note("a;b;c;1\r\nd;e;f;12"), std::nullopt},
      {Note("a;b;c;1\r\n") + "x", std::nullopt},
  };
  for (const Case& c : cases) {
    for (std::size_t pieceBytes : {1u, 4u, 1u << 20}) {
      StringSource source(c.bytes);
      EXPECT_EQ(PlainNoteFileInOrder(source, pieceBytes), c.plain) << pieceBytes << c.bytes;
    }
  }
}

}  // namespace
}  // namespace wordkit::formats
