// SPDX-License-Identifier: GPL-3.0-or-later
// Two editors' logic in two processes saving new words into one note file as fast as they can:
// every word of both ends in the file.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <string>

#include "core/note_codec.h"
#include "tests/support/note_bytes.h"
#include "tests/support/scripted_prompts.h"
#include "ui/qt_note_file_access.h"
#include "ui/qt_text.h"
#include "wordkeep/logic/entry_editor.h"

namespace wordkit {
namespace {

constexpr int kWordsEach = 150;

class NoDisplay final : public EntryEditDisplay {
 public:
  void ClearEntry() override {}
  void ShowWordCount() override {}
};

std::u16string WordOf(int writer, int n) {
  const std::string word = "w" + std::to_string(writer) + "-" + std::to_string(n);
  return std::u16string(word.begin(), word.end());
}

// One editor: opens the book, then adds its words one press at a time. The exit status counts
// the presses that did not end in a clean save.
[[noreturn]] void Editor(const std::u16string& path, int writer, int startSignal) {
  char go = 0;
  if (read(startSignal, &go, 1) != 1) {
    _exit(100);
  }
  test_support::ScriptedPrompts prompts;
  QtNoteFileAccess files;
  NoteFileSession session(prompts, files);
  WordBook book;
  NoDisplay display;
  EntryEditor editor(book, session, prompts, display);
  if (!session.Load(path, book)) {
    _exit(101);
  }
  int failed = 0;
  for (int n = 0; n < kWordsEach; ++n) {
    const EntryEdit edit = editor.Add(WordOf(writer, n), u"", u"");
    failed += edit.saved != NoteFileSession::SaveResult::Saved ? 1 : 0;
    // Both also count one shared word up: no count is lost either.
    failed += editor.Add(u"shared", u"", u"").saved != NoteFileSession::SaveResult::Saved ? 1 : 0;
  }
  for (const std::u16string& message : prompts.Messages()) {
    failed += message == kSameWordMessage ? 0 : 1;  // the shared word's own message aside
  }
  _exit(std::min(failed, 99));
}

TEST(TwoWriters, EveryWordOfTwoEditorsSavingAtOnceIsKept) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString book = dir.filePath("book.note");
  const std::u16string path = ToU16(book);
  QtNoteFileAccess files;
  ASSERT_FALSE(files.WriteAll(path, test_support::NoteBytes(u"shared;;;0\n")));

  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t writers[2];
  for (int writer = 0; writer < 2; ++writer) {
    writers[writer] = fork();
    ASSERT_GE(writers[writer], 0);
    if (writers[writer] == 0) {
      close(start[1]);
      Editor(path, writer, start[0]);
    }
  }
  close(start[0]);
  ASSERT_EQ(write(start[1], "gg", 2), 2);  // both at the same moment
  close(start[1]);
  for (pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "presses that did not save";
  }

  const FileRead read = files.ReadAll(path);
  ASSERT_TRUE(read.bytes.has_value());
  WordBook saved;
  EXPECT_TRUE(DecodeNoteFile(*read.bytes, saved).Clean());
  EXPECT_EQ(saved.Count(), 2u * kWordsEach + 1);
  for (int writer = 0; writer < 2; ++writer) {
    for (int n = 0; n < kWordsEach; ++n) {
      EXPECT_TRUE(saved.Find(WordOf(writer, n)).has_value()) << writer << " " << n;
    }
  }
  ASSERT_TRUE(saved.Find(u"shared").has_value());
  EXPECT_EQ(saved.Find(u"shared")->repeatCount, 2 * kWordsEach);
}

}  // namespace
}  // namespace wordkit
