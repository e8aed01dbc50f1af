// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's undo and redo: each step taken back and made again on the book and its file,
// also where another program saved the same book meanwhile.
#include <gtest/gtest.h>

#include "core/note_codec.h"
#include "tests/support/memory_note_files.h"
#include "tests/support/note_bytes.h"
#include "tests/support/scripted_prompts.h"
#include "wordkeep/logic/entry_editor.h"
#include "wordkeep/logic/note_file_session.h"
#include "wordkeep/logic/undo_history.h"

namespace wordkit {
namespace {

using test_support::NoteBytes;

constexpr std::u16string_view kBook = u"/book.note";
constexpr std::u16string_view kStart = u"a;あ;에이;1\r\n猫;ねこ;고양이;2\n";

class UndoTest : public ::testing::Test, public EntryEditDisplay {
 protected:
  UndoTest() { Reopen(kStart); }
  void ClearEntry() override {}
  void ShowWordCount() override {}

  void Reopen(std::u16string_view records) {
    files_.Put(std::u16string(kBook), NoteBytes(records));
    ASSERT_TRUE(session_.Load(kBook, book_).has_value());
  }
  void OtherProgramSaves(std::u16string_view records) {
    files_.Put(std::u16string(kBook), NoteBytes(records));
  }
  // The file, which every undo and redo writes at once, and the book, which must match it.
  std::string OnDisk() const {
    const std::string disk = files_.Bytes(kBook).value_or("(none)");
    EXPECT_EQ(EncodeNoteFile(book_), disk);
    return disk;
  }

  test_support::ScriptedPrompts prompts_;
  test_support::MemoryNoteFiles files_;
  NoteFileSession session_{prompts_, files_};
  WordBook book_;
  EntryEditor editor_{book_, session_, prompts_, *this};
};

TEST_F(UndoTest, EveryKindOfChangeIsTakenBackAndMadeAgain) {
  struct Case {
    const char* name;
    char op;  // a add, m modify, d delete
    std::u16string_view word, reading, meaning;
    std::u16string_view after;
    std::u16string_view undoText;
  };
  const Case cases[] = {
      {"a new word", 'a', u"犬", u"이누", u"개",
       u"a;あ;에이;1\r\n犬;いぬ;개;1\r\n猫;ねこ;고양이;2\n", u"실행 취소: 犬 추가"},
      {"a word added again", 'a', u"猫", u"", u"", u"a;あ;에이;1\r\n猫;ねこ;고양이;3\n",
       u"실행 취소: 猫 추가"},
      {"a modified word", 'm', u"猫", u"네코", u"야옹이", u"a;あ;에이;1\r\n猫;ねこ;야옹이;3\n",
       u"실행 취소: 猫 수정"},
      {"a modify that adds", 'm', u"鳥", u"토리", u"새",
       u"a;あ;에이;1\r\n猫;ねこ;고양이;2\r\n鳥;とり;새;1\n", u"실행 취소: 鳥 추가"},
      {"a deleted word", 'd', u"猫", u"", u"", u"a;あ;에이;1\n", u"실행 취소: 猫 삭제"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen(kStart);
    EntryEditor editor(book_, session_, prompts_, *this);  // with a history of its own
    c.op == 'a'   ? editor.Add(c.word, c.reading, c.meaning)
    : c.op == 'm' ? editor.Modify(c.word, c.reading, c.meaning)
                  : editor.Delete(c.word);
    EXPECT_EQ(OnDisk(), NoteBytes(c.after));
    EXPECT_EQ(editor.History().UndoText(), c.undoText);
    EXPECT_EQ(editor.History().RedoText(), u"다시 실행");

    StepEdit undone = editor.Undo();
    EXPECT_TRUE(undone.done);
    EXPECT_EQ(undone.saved, NoteFileSession::SaveResult::Saved);
    EXPECT_EQ(OnDisk(), NoteBytes(kStart));
    EXPECT_EQ(editor.History().UndoText(), u"실행 취소");
    EXPECT_EQ(editor.History().RedoText(), u"다시 실행" + std::u16string(c.undoText.substr(5)));

    EXPECT_TRUE(editor.Redo().done);
    EXPECT_EQ(OnDisk(), NoteBytes(c.after));
    EXPECT_EQ(editor.History().UndoText(), c.undoText);
    EXPECT_FALSE(editor.History().CanRedo());
  }
}

TEST_F(UndoTest, StepsGoBackOneAtATimeAndANewChangeForgetsTheRedoSide) {
  editor_.Add(u"b", u"", u"");
  editor_.Delete(u"a");
  editor_.Modify(u"b", u"", u"비");
  editor_.Add(u"", u"", u"");  // refused: no step
  prompts_.Forget();
  editor_.Delete(u"zz");  // absent: no step
  EXPECT_EQ(editor_.History().UndoText(), u"실행 취소: b 수정");
  for (std::u16string_view expected :
       {std::u16string_view(u"b;;;1\r\n猫;ねこ;고양이;2\n"),
        std::u16string_view(u"a;あ;에이;1\r\nb;;;1\r\n猫;ねこ;고양이;2\n"), kStart}) {
    ASSERT_TRUE(editor_.Undo().done);
    EXPECT_EQ(OnDisk(), NoteBytes(expected));
  }
  EXPECT_FALSE(editor_.Undo().done);
  EXPECT_TRUE(editor_.Redo().done);
  EXPECT_EQ(editor_.History().RedoText(), u"다시 실행: a 삭제");
  editor_.Add(u"c", u"", u"");
  EXPECT_FALSE(editor_.History().CanRedo());
  EXPECT_EQ(editor_.History().UndoText(), u"실행 취소: c 추가");
  EXPECT_TRUE(prompts_.Events().empty());
}

TEST_F(UndoTest, AnUndoTakesBackOnlyThisEditorsChangeOnTheFileAsOthersLeftIt) {
  struct Case {
    const char* name;
    char op;
    std::u16string_view word, reading, meaning;
    std::u16string_view otherProgram;  // saved after the change, before the undo
    std::u16string_view undone;
  };
  const Case cases[] = {
      {"another program's new word stays", 'a', u"犬", u"", u"",
       u"a;あ;에이;1\r\n犬;;;1\r\n猫;ねこ;고양이;2\r\n鳥;とり;새;1\n",
       u"a;あ;에이;1\r\n猫;ねこ;고양이;2\r\n鳥;とり;새;1\n"},
      {"a word the other program added too stays, counted once less", 'a', u"犬", u"", u"",
       u"a;あ;에이;1\r\n犬;いぬ;개;2\r\n猫;ねこ;고양이;2\n",
       u"a;あ;에이;1\r\n犬;いぬ;개;1\r\n猫;ねこ;고양이;2\n"},
      {"the other program's texts of a modified word stay", 'm', u"猫", u"", u"냥이",
       u"a;あ;에이;1\r\n猫;ネコ;cat;4\n", u"a;あ;에이;1\r\n猫;ネコ;cat;3\n"},
      {"a deleted word the other program stored again is left as it is", 'd', u"猫", u"", u"",
       u"a;あ;에이;1\r\n猫;;새 뜻;1\n", u"a;あ;에이;1\r\n猫;;새 뜻;1\n"},
      {"a word the other program deleted stays deleted", 'a', u"猫", u"", u"", u"a;あ;에이;1\n",
       u"a;あ;에이;1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen(kStart);
    EntryEditor editor(book_, session_, prompts_, *this);
    c.op == 'a'   ? editor.Add(c.word, c.reading, c.meaning)
    : c.op == 'm' ? editor.Modify(c.word, c.reading, c.meaning)
                  : editor.Delete(c.word);
    OtherProgramSaves(c.otherProgram);
    prompts_.Forget();
    const StepEdit undone = editor.Undo();
    EXPECT_TRUE(undone.merged);
    EXPECT_EQ(OnDisk(), NoteBytes(c.undone));
    EXPECT_TRUE(prompts_.Events().empty());
  }
}

TEST_F(UndoTest, AReloadOfTheFileKeepsTheHistory) {
  editor_.Delete(u"a");
  editor_.Add(u"犬", u"", u"개");
  OtherProgramSaves(u"犬;;개;1\r\n猫;ねこ;고양이;2\r\n魚;さかな;물고기;1\n");
  ASSERT_EQ(session_.Follow(book_), NoteFileSession::Followed::Reloaded);
  ASSERT_TRUE(editor_.Undo().done);
  ASSERT_TRUE(editor_.Undo().done);
  EXPECT_EQ(OnDisk(), NoteBytes(u"a;あ;에이;1\r\n猫;ねこ;고양이;2\r\n魚;さかな;물고기;1\n"));
}

TEST_F(UndoTest, AStepOfSeveralChangesGoesBackAsOne) {
  const StepEdit pasted =
      editor_.ApplyStep(PasteLabel(3), {AddChange(u"b", u"び", u""), AddChange(u"猫", u"", u""),
                                        AddChange(u"c", u"", u"씨"), DeleteChange(u"a")});
  EXPECT_EQ(pasted.added, 2u);
  EXPECT_EQ(pasted.repeated, 1u);
  EXPECT_EQ(pasted.removed, 1u);
  EXPECT_EQ(OnDisk(), NoteBytes(u"b;び;;1\r\nc;;씨;1\r\n猫;ねこ;고양이;3\n"));
  EXPECT_EQ(editor_.History().UndoText(), u"실행 취소: 3단어 붙여넣기");
  EXPECT_EQ(files_.Writes(), 1);  // saved once

  const StepEdit undone = editor_.Undo();
  EXPECT_EQ(undone.added, 1u);
  EXPECT_EQ(undone.removed, 2u);
  EXPECT_EQ(OnDisk(), NoteBytes(kStart));
  editor_.Redo();
  EXPECT_EQ(OnDisk(), NoteBytes(u"b;び;;1\r\nc;;씨;1\r\n猫;ねこ;고양이;3\n"));

  // A step that changes nothing is none.
  EXPECT_FALSE(editor_.ApplyStep(u"nothing", {DeleteChange(u"zz")}).done);
  EXPECT_EQ(editor_.History().UndoText(), u"실행 취소: 3단어 붙여넣기");
}

TEST_F(UndoTest, ASwitchOfTheBookOpensTheOtherFileAgain) {
  files_.Put(u"/other.note", NoteBytes(u"x;;;1\n"));
  ASSERT_TRUE(session_.Load(u"/other.note", book_).has_value());
  editor_.RecordSwitch(OpenLabel(u"/other.note"), {std::u16string(kBook), u"/other.note"});
  editor_.Add(u"y", u"", u"");
  book_.Clear();
  session_.StartNewBook(u"/new.note");
  editor_.RecordSwitch(NewBookLabel(), {u"/other.note", u"/new.note", true});
  EXPECT_EQ(editor_.History().UndoText(), u"실행 취소: 새 단어장");

  ASSERT_TRUE(editor_.Undo().done);  // the New: the book before it comes back from its file
  EXPECT_EQ(session_.CurrentPath(), u"/other.note");
  EXPECT_EQ(EncodeNoteFile(book_), NoteBytes(u"x;;;1\r\ny;;;1\n"));
  ASSERT_TRUE(editor_.Undo().done);
  EXPECT_EQ(EncodeNoteFile(book_), NoteBytes(u"x;;;1\n"));
  EXPECT_EQ(editor_.History().UndoText(), u"실행 취소: other.note 열기");
  ASSERT_TRUE(editor_.Undo().done);
  EXPECT_EQ(session_.CurrentPath(), kBook);
  EXPECT_EQ(OnDisk(), NoteBytes(kStart));

  ASSERT_TRUE(editor_.Redo().done);
  ASSERT_TRUE(editor_.Redo().done);
  ASSERT_TRUE(editor_.Redo().done);
  EXPECT_EQ(session_.CurrentPath(), u"/new.note");
  EXPECT_TRUE(book_.Empty());
  EXPECT_FALSE(files_.Bytes(u"/new.note").has_value());  // written by its first change

  // A file that is gone cannot be opened again: the step stays where it is.
  files_.Remove(u"/other.note");
  prompts_.Forget();
  EXPECT_FALSE(editor_.Undo().done);
  EXPECT_EQ(prompts_.Kinds(), std::vector{test_support::PromptEvent::Kind::FileError});
  EXPECT_EQ(editor_.History().UndoText(), u"실행 취소: 새 단어장");
}

TEST(UndoHistory, LabelsNameTheWordOrTheFileShortly) {
  EXPECT_EQ(DeleteLabel(u"猫"), u"猫 삭제");
  EXPECT_EQ(AddLabel(u"あいうえおかきくけこさしすせそたちつてとなにぬ"),
            u"あいうえおかきくけこさしすせそたちつてと… 추가");
  EXPECT_EQ(OpenLabel(u"/home/me/단어/n3.note"), u"n3.note 열기");
  EXPECT_EQ(ImportLabel(u"words.csv"), u"words.csv 가져오기");
  EXPECT_EQ(CutLabel(2), u"2단어 잘라내기");
  // A character outside the BMP is not cut in half.
  const std::u16string wide = std::u16string(19, u'a') + u"\U0001F600";
  EXPECT_EQ(ModifyLabel(wide), std::u16string(19, u'a') + u"… 수정");
}

}  // namespace
}  // namespace wordkit
