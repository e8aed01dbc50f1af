// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "wordnote/word_list.h"

namespace wordkit::wordnote {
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
  }
}

}  // namespace
}  // namespace wordkit::wordnote
