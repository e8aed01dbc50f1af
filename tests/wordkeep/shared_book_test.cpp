// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's saves and its following of a note file that other programs write as well.
#include <gtest/gtest.h>

#include "core/note_codec.h"
#include "tests/support/memory_note_files.h"
#include "tests/support/note_bytes.h"
#include "tests/support/scripted_prompts.h"
#include "wordkeep/logic/entry_editor.h"
#include "wordkeep/logic/note_file_session.h"
#include "wordkeep/logic/sharing_texts.h"

namespace wordkit {
namespace {

using test_support::NoteBytes;
using test_support::PromptEvent;
using Kind = PromptEvent::Kind;

constexpr std::u16string_view kBook = u"/book.note";

class SharedBookTest : public ::testing::Test, public EntryEditDisplay {
 protected:
  SharedBookTest() {
    files_.Put(std::u16string(kBook), NoteBytes(u"a;あ;에이;1\r\nb;び;비;2\n"));
    EXPECT_TRUE(session_.Load(kBook, book_).has_value());
  }
  void ClearEntry() override {}
  void ShowWordCount() override {}

  // Another program's save of the book.
  void OtherProgramSaves(std::u16string_view records) {
    files_.Put(std::u16string(kBook), NoteBytes(records));
  }
  std::string OnDisk() const { return files_.Bytes(kBook).value_or("(none)"); }
  std::string InBook() const { return EncodeNoteFile(book_); }

  test_support::ScriptedPrompts prompts_;
  test_support::MemoryNoteFiles files_;
  NoteFileSession session_{prompts_, files_};
  WordBook book_;
  EntryEditor editor_{book_, session_, prompts_, *this};
};

TEST_F(SharedBookTest, AChangeIsMadeAgainOnTheFileAnotherProgramSaved) {
  struct Case {
    const char* name;
    char op;  // a add, m modify, d delete
    std::u16string_view word, reading, meaning;
    std::u16string_view otherProgram;  // what the other program saved before the press
    std::u16string_view merged;
    std::size_t position;
  };
  const Case cases[] = {
      {"a new word beside the other's new word", 'a', u"c", u"", u"씨",
       u"a;あ;에이;1\r\nb;び;비;2\r\nd;で;디;1\n",
       u"a;あ;에이;1\r\nb;び;비;2\r\nc;;씨;1\r\nd;で;디;1\n", 2},
      {"a word the other raised counts once more from its count", 'a', u"b", u"", u"",
       u"a;あ;에이;1\r\nb;び;비;5\n", u"a;あ;에이;1\r\nb;び;비;6\n", 1},
      {"a modify keeps the other's new word", 'm', u"a", u"아", u"A",
       u"0;ぜろ;영;1\r\na;あ;에이;1\r\nb;び;비;2\n", u"0;ぜろ;영;1\r\na;あ;A;2\r\nb;び;비;2\n", 1},
      {"a delete keeps the other's new word", 'd', u"a", u"", u"",
       u"a;あ;에이;1\r\nb;び;비;2\r\nz;;;1\n", u"b;び;비;2\r\nz;;;1\n", 0},
      {"a word the other deleted is not brought back by a delete", 'd', u"b", u"", u"",
       u"a;あ;에이;1\n", u"a;あ;에이;1\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files_.Put(std::u16string(kBook), NoteBytes(u"a;あ;에이;1\r\nb;び;비;2\n"));
    ASSERT_TRUE(session_.Load(kBook, book_).has_value());
    OtherProgramSaves(c.otherProgram);
    prompts_.Forget();
    const EntryEdit edit = c.op == 'a'   ? editor_.Add(c.word, c.reading, c.meaning)
                           : c.op == 'm' ? editor_.Modify(c.word, c.reading, c.meaning)
                                         : editor_.Delete(c.word);
    EXPECT_TRUE(edit.merged);
    EXPECT_EQ(edit.saved, NoteFileSession::SaveResult::Saved);
    EXPECT_EQ(OnDisk(), NoteBytes(c.merged));
    EXPECT_EQ(InBook(), NoteBytes(c.merged));
    if (edit.row != EntryEdit::Row::Removed) {
      EXPECT_EQ(edit.position, c.position);
    }
  }
}

TEST_F(SharedBookTest, AFileNobodyElseChangedIsWrittenFromTheBook) {
  const EntryEdit edit = editor_.Add(u"c", u"", u"");
  EXPECT_FALSE(edit.merged);
  EXPECT_EQ(OnDisk(), NoteBytes(u"a;あ;에이;1\r\nb;び;비;2\r\nc;;;1\n"));
  // Its own save is no other program's: the next change merges nothing.
  EXPECT_FALSE(editor_.Delete(u"a").merged);
  EXPECT_EQ(OnDisk(), NoteBytes(u"b;び;비;2\r\nc;;;1\n"));
}

TEST_F(SharedBookTest, ALockHeldElsewhereKeepsTheChangeForTheNextSave) {
  files_.HoldLock(true);
  const std::string before = OnDisk();
  EXPECT_EQ(editor_.Add(u"c", u"", u"").saved, NoteFileSession::SaveResult::Failed);
  EXPECT_EQ(prompts_.Messages(), std::vector<std::u16string>{LockBusyMessage(kBook)});
  EXPECT_EQ(OnDisk(), before);
  EXPECT_EQ(InBook(), NoteBytes(u"a;あ;에이;1\r\nb;び;비;2\r\nc;;;1\n"));
  EXPECT_TRUE(session_.HasUnsavedChanges());

  files_.HoldLock(false);
  OtherProgramSaves(u"a;あ;에이;1\r\nb;び;비;2\r\nd;;;1\n");
  editor_.Add(u"e", u"", u"");
  EXPECT_EQ(OnDisk(), NoteBytes(u"a;あ;에이;1\r\nb;び;비;2\r\nc;;;1\r\nd;;;1\r\ne;;;1\n"));
  EXPECT_FALSE(session_.HasUnsavedChanges());
}

TEST_F(SharedBookTest, AFileThatIsGoneIsToldAndWrittenOnlyWhereTheUserSays) {
  files_.Remove(kBook);
  prompts_.ScriptSave(std::nullopt);
  EXPECT_EQ(editor_.Add(u"c", u"", u"").saved, NoteFileSession::SaveResult::Cancelled);
  EXPECT_EQ(prompts_.Kinds(), (std::vector{Kind::Message, Kind::SaveDialog}));
  EXPECT_EQ(prompts_.Messages().front(), FileGoneMessage(kBook));
  EXPECT_FALSE(files_.Bytes(kBook).has_value());

  // Asked again at the next change; the name chosen becomes the current file.
  prompts_.Forget();
  prompts_.ScriptSave(u"/moved.note");
  EXPECT_EQ(editor_.Add(u"d", u"", u"").saved, NoteFileSession::SaveResult::Saved);
  EXPECT_EQ(prompts_.Kinds(), (std::vector{Kind::Message, Kind::SaveDialog}));
  EXPECT_EQ(files_.Bytes(u"/moved.note"),
            NoteBytes(u"a;あ;에이;1\r\nb;び;비;2\r\nc;;;1\r\nd;;;1\n"));
  EXPECT_EQ(session_.CurrentPath(), u"/moved.note");
  EXPECT_FALSE(files_.Bytes(kBook).has_value());
}

TEST_F(SharedBookTest, NoteSaveOntoTheCurrentFileTakesInTheOthersWords) {
  OtherProgramSaves(u"a;あ;에이;1\r\nb;び;비;2\r\nd;;;1\n");
  prompts_.ScriptSave(std::u16string(kBook));
  const NoteFileSession::SaveOutcome saved = session_.Save(u"", book_);
  EXPECT_TRUE(saved.merged);
  EXPECT_EQ(OnDisk(), NoteBytes(u"a;あ;에이;1\r\nb;び;비;2\r\nd;;;1\n"));
}

TEST_F(SharedBookTest, TheIdleEditorTakesInTheFile) {
  EXPECT_EQ(session_.Follow(book_), NoteFileSession::Followed::Unchanged);
  OtherProgramSaves(u"a;あ;에이;1\r\nb;び;비;2\r\nd;;;1\n");
  EXPECT_EQ(session_.Follow(book_), NoteFileSession::Followed::Reloaded);
  EXPECT_EQ(InBook(), OnDisk());
  EXPECT_EQ(session_.Follow(book_), NoteFileSession::Followed::Unchanged);

  // Caught half-written, or gone: the book stays as it is, and nothing is asked.
  OtherProgramSaves(u"");
  files_.Put(std::u16string(kBook), "");
  EXPECT_EQ(session_.Follow(book_), NoteFileSession::Followed::Kept);
  files_.Remove(kBook);
  EXPECT_EQ(session_.Follow(book_), NoteFileSession::Followed::Unchanged);
  EXPECT_EQ(InBook(), NoteBytes(u"a;あ;에이;1\r\nb;び;비;2\r\nd;;;1\n"));
  EXPECT_TRUE(prompts_.Events().empty());
}

TEST_F(SharedBookTest, AfterAFailedSaveTheIdleEditorAsksBeforeTakingTheFile) {
  struct Case {
    bool merge;
    std::u16string_view book;
  };
  const Case cases[] = {
      {true, u"a;あ;에이;1\r\nb;び;비;2\r\nc;;;1\r\nd;;;1\n"},
      {false, u"a;あ;에이;1\r\nb;び;비;2\r\nd;;;1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.merge ? "merged" : "the file taken");
    files_.Put(std::u16string(kBook), NoteBytes(u"a;あ;에이;1\r\nb;び;비;2\n"));
    ASSERT_TRUE(session_.Load(kBook, book_).has_value());
    files_.HoldLock(true);
    editor_.Add(u"c", u"", u"");
    files_.HoldLock(false);
    OtherProgramSaves(u"a;あ;에이;1\r\nb;び;비;2\r\nd;;;1\n");
    prompts_.Forget();
    prompts_.ScriptYesNo(c.merge);
    EXPECT_EQ(session_.Follow(book_),
              c.merge ? NoteFileSession::Followed::Merged : NoteFileSession::Followed::Reloaded);
    ASSERT_EQ(prompts_.Kinds(), std::vector{Kind::YesNo});
    EXPECT_EQ(prompts_.Events().front().text, UnsavedChangesQuestion(kBook));
    EXPECT_EQ(InBook(), NoteBytes(c.book));
    EXPECT_EQ(OnDisk(), NoteBytes(c.book));
    EXPECT_FALSE(session_.HasUnsavedChanges());
  }
}

}  // namespace
}  // namespace wordkit
