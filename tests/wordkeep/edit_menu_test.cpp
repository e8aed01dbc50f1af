// SPDX-License-Identifier: GPL-3.0-or-later
// The Edit menu in the editor's window: undo and redo.
#include <QAction>
#include <QTest>

#include "tests/wordkeep/editor_fixture.h"
#include "wordkeep/commands.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using test_support::NoteBytes;

class EditMenuTest : public EditorTest {
 protected:
  void SetUp() override {
    Put("book.note", NoteBytes(u"a;あ;에이;1\r\n猫;ねこ;고양이;2\n"));
    StartWith(Path("book.note"));
  }
  QString MenuText(int id) const { return Frame().Command(id)->text(); }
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

  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&Frame(), Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(Rows(), (QStringList{"a|あ|1|에이", "猫|ねこ|2|고양이"}));
  EXPECT_EQ(Bytes("book.note"), NoteBytes(u"a;あ;에이;1\r\n猫;ねこ;고양이;2\n"));
  EXPECT_EQ(Pane(StatusPane::Prompt), "실행 취소했습니다: 猫 삭제");
  EXPECT_EQ(MenuText(command::kEditRedo), "다시 실행: 猫 삭제\tCtrl+Y");

  QTest::keyClick(&Frame(), Qt::Key_Y, Qt::ControlModifier);
  QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Rows(), (QStringList{"a|あ|1|에이", "b&c||1|비"}));
  EXPECT_EQ(Bytes("book.note"), NoteBytes(u"a;あ;에이;1\r\nb&c;;비;1\n"));
  EXPECT_FALSE(Frame().Command(command::kEditRedo)->isEnabled());
  EXPECT_TRUE(prompts_.Events().empty());
}

TEST_F(EditMenuTest, AnUndoneNewBringsBackTheBookFromItsFile) {
  prompts_.ScriptSave(Path("new.note").toStdU16String());
  Command(command::kFileNew);
  Type("犬");
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(Rows(), QStringList{"犬||1|"});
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

}  // namespace
}  // namespace wordkit
