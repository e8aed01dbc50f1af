// SPDX-License-Identifier: GPL-3.0-or-later
// The Edit menu in the editor's window: undo and redo, and the clipboard.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QTest>

#include <algorithm>

#include "tests/wordkeep/editor_fixture.h"
#include "wordkeep/commands.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/report_view.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using test_support::NoteBytes;

// Checks undo, redo and the clipboard commands through the running editor's menu, keys and mouse.
// Each case starts from the two-word book that SetUp writes and opens, then acts through the entry
// dialog, the list or a command. The results are read back from the rows on show, the bytes of the
// note file and the menu and status texts, so a change must reach both the screen and the disk.
// Steps within a case depend on their order, because the undo history, the selection and the
// clipboard carry over from one to the next.
class EditMenuTest : public EditorTest {
 protected:
  void SetUp() override {
    Put("book.note", NoteBytes(u"a;あ;에이;1\r\n猫;ねこ;고양이;2\n"));
    StartWith(Path("book.note"));
  }
  QString MenuText(int id) const { return Frame().Command(id)->text(); }

  // The viewport, not the list itself, receives the mouse, and visualRect already answers in
  // viewport coordinates. The row has to be scrolled into view for its centre to be a point that
  // can be clicked.
  void Click(int row, Qt::KeyboardModifiers keys = {}) {
    ReportView& list = View().ReportList();
    const QRect cell = list.visualRect(View().Model().index(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, keys, cell.center());
  }
  QList<int> SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : View().ReportList().selectionModel()->selectedRows()) {
      rows << index.row();
    }
    // selectedRows promises no row order, so the numbers are sorted before a test compares them
    // with a fixed list.
    std::sort(rows.begin(), rows.end());
    return rows;
  }
};

TEST_F(EditMenuTest, UndoAndRedoNameTheirStepAndSaveAtOnce) {
  EXPECT_EQ(MenuText(command::kEditUndo), "실행 취소\tCtrl+Z");
  EXPECT_FALSE(Frame().Command(command::kEditUndo)->isEnabled());
  Type("猫");
  Press(CMenuDlg::kDelete);
  EXPECT_EQ(MenuText(command::kEditUndo), "실행 취소: 猫 삭제\tCtrl+Z");
  Type("b&c", "", "비");
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(MenuText(command::kEditUndo), "실행 취소: b&&c 추가\tCtrl+Z");  // no mnemonic

  // Qt delivers shortcuts only in the active window, so the keys below must wait for it.
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  // Both keys undo, newest step first: b&c goes, then 猫 comes back. The status text and the Redo
  // entry therefore name the deletion, the step undone last.
  QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&Frame(), Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(Rows(), (QStringList{"a|あ|1|에이", "猫|ねこ|2|고양이"}));
  EXPECT_EQ(Bytes("book.note"), NoteBytes(u"a;あ;에이;1\r\n猫;ねこ;고양이;2\n"));
  EXPECT_EQ(Pane(StatusPane::Prompt), "실행 취소했습니다: 猫 삭제");
  EXPECT_EQ(MenuText(command::kEditRedo), "다시 실행: 猫 삭제\tCtrl+Y");

  // Redo runs the other way: the first key deletes 猫 again, the second adds b&c again, and nothing
  // is left to redo.
  QTest::keyClick(&Frame(), Qt::Key_Y, Qt::ControlModifier);
  QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Rows(), (QStringList{"a|あ|1|에이", "b&c||1|비"}));
  EXPECT_EQ(Bytes("book.note"), NoteBytes(u"a;あ;에이;1\r\nb&c;;비;1\n"));
  EXPECT_FALSE(Frame().Command(command::kEditRedo)->isEnabled());
  EXPECT_TRUE(prompts_.Events().empty());
}

TEST_F(EditMenuTest, AnUndoneNewBringsBackTheBookFromItsFile) {
  // The New command asks for the new book's file, so the answer must be scripted before the
  // command runs.
  prompts_.ScriptSave(Path("new.note").toStdU16String());
  Command(command::kFileNew);
  Type("犬");
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(Rows(), QStringList{"犬||1|"});
  // The first undo takes 犬 out and saves new.note empty; the second steps back over the New
  // command itself and returns to book.note.
  Command(command::kEditUndo);
  Command(command::kEditUndo);
  EXPECT_EQ(MenuText(command::kEditRedo), "다시 실행: 새 단어장\tCtrl+Y");
  EXPECT_EQ(Rows(), (QStringList{"a|あ|1|에이", "猫|ねこ|2|고양이"}));
  EXPECT_EQ(View().NotePath(), Path("book.note"));
  EXPECT_EQ(Bytes("new.note"), NoteBytes(u""));  // the undone word's save

  Command(command::kEditRedo);
  EXPECT_EQ(Rows(), QStringList{});
  EXPECT_EQ(View().NotePath(), Path("new.note"));
  Command(command::kEditRedo);
  EXPECT_EQ(Rows(), QStringList{"犬||1|"});
  EXPECT_EQ(Bytes("new.note"), NoteBytes(u"犬;;;1\n"));
  EXPECT_EQ(Bytes("book.note"), NoteBytes(u"a;あ;에이;1\r\n猫;ねこ;고양이;2\n"));
}

TEST_F(EditMenuTest, ShiftAndCtrlClicksSelectRowsAndTheFieldsFollowTheCurrentOne) {
  Put("book.note", NoteBytes(u"a;;1;1\r\nb;;2;1\r\nc;;3;1\r\nd;;4;1\n"));
  ASSERT_TRUE(View().LoadNoteFile(Path("book.note")));
  EXPECT_FALSE(Frame().Command(command::kEditCopy)->isEnabled());
  Click(0);
  Click(2, Qt::ShiftModifier);
  EXPECT_EQ(SelectedRows(), (QList<int>{0, 1, 2}));
  EXPECT_EQ(Fields(), (QStringList{"c", "", "3"}));
  // Ctrl toggles one row and also makes it current: row 3 joins 0 to 2, then row 1 leaves, yet row
  // 1 is the one the fields show.
  Click(3, Qt::ControlModifier);
  Click(1, Qt::ControlModifier);  // let go again
  EXPECT_EQ(SelectedRows(), (QList<int>{0, 2, 3}));
  EXPECT_EQ(Fields(), (QStringList{"b", "", "2"}));  // the current row, though let go
  // The number in this pane counts from zero: b, the second word, is row 1.
  EXPECT_EQ(Pane(StatusPane::SelectedWord), "지금 선택한 단어는 1번째 단어");
  EXPECT_TRUE(Frame().Command(command::kEditCopy)->isEnabled());
  EXPECT_TRUE(Frame().Command(command::kEditCut)->isEnabled());
}

TEST_F(EditMenuTest, CopyCutAndPasteMoveRowsAsTabSeparatedText) {
  Click(0);
  Click(1, Qt::ControlModifier);
  Command(command::kEditCopy);
  // The clipboard puts the meaning before the count, while Rows() puts the count before the
  // meaning.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\tあ\t에이\t1\n猫\tねこ\t고양이\t2\n");
  EXPECT_EQ(Pane(StatusPane::Prompt), "복사: 2단어를 클립보드에 넣었습니다.");

  Command(command::kEditCut);
  EXPECT_EQ(Rows(), QStringList{});
  EXPECT_EQ(Bytes("book.note"), NoteBytes(u""));
  EXPECT_EQ(MenuText(command::kEditUndo), "실행 취소: 2단어 잘라내기\tCtrl+Z");
  EXPECT_FALSE(Frame().Command(command::kEditCut)->isEnabled());

  Command(command::kEditPaste);
  Command(command::kEditPaste);  // again: each word counted once more
  // The counts on the clipboard are not taken over: 猫 was copied with 2, but the first paste
  // stores it with 1 and the second raises it to 2. Undoing one paste below brings it back to 1.
  EXPECT_EQ(Rows(), (QStringList{"a|あ|2|에이", "猫|ねこ|2|고양이"}));
  EXPECT_EQ(Pane(StatusPane::Prompt), "붙여넣기: 새 단어 0개, 이미 있어서 반복수를 올린 단어 2개");
  EXPECT_EQ(Pane(StatusPane::WordCount), "단어장의 단어수 : 2단어");
  Command(command::kEditUndo);  // one paste at a time
  EXPECT_EQ(Rows(), (QStringList{"a|あ|1|에이", "猫|ねこ|1|고양이"}));
  EXPECT_EQ(Bytes("book.note"), NoteBytes(u"a;あ;에이;1\r\n猫;ねこ;고양이;1\n"));

  // The first line is a good word and the second has an empty word field. One bad line refuses the
  // whole text, so 犬 is not added either and the book keeps its two words.
  QGuiApplication::clipboard()->setText("犬\t이누\t개\n\t\t뜻만\n");
  Command(command::kEditPaste);
  EXPECT_EQ(prompts_.Messages(),
            std::vector<std::u16string>{u"붙여넣을 글의 2번째 줄을 단어로 넣을 수 없어서 "
                                        u"아무것도 붙여넣지 않았습니다.\n\n단어가 비어 "
                                        u"있습니다."});
  EXPECT_EQ(Rows().size(), 2);
}

}  // namespace
}  // namespace wordkit
