// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <optional>

#include "tests/wordkeep/editor_fixture.h"
#include "ui/dialog_units.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/report_view.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using Kind = test_support::PromptEvent::Kind;
using test_support::NoteBytes;

class EntryDialogTest : public EditorTest {
 protected:
  void StartOn(std::u16string_view records) {
    Put("book.note", NoteBytes(records));
    StartWith(Path("book.note"));
  }

  QList<int> SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : View().ReportList().selectionModel()->selectedRows()) {
      rows << index.row();
    }
    return rows;
  }

  QList<QWidget*> LowerPanel() const {
    QList<QWidget*> panel{Dialog().findChild<QWidget*>("scratchPad"),
                          Dialog().findChild<QWidget*>("dictionaryButton")};
    for (QLabel* label : Dialog().findChildren<QLabel*>()) {
      if (label->text().startsWith(QStringLiteral("일어 사전 찾기를"))) {
        panel << label;
      }
    }
    return panel;
  }
};

TEST_F(EntryDialogTest, FindIgnoresLetterCaseButWantsTheWholeWord) {
  StartOn(u"Neko;ねこ;고양이;1\r\ninu;いぬ;개;2\r\nＡｂｃ;;전각;1\n");
  struct Case {
    QString typed;
    std::optional<int> row;
  };
  const Case cases[] = {
      {"NEKO", 0}, {"Inu", 1}, {"ａＢＣ", 2}, {"Ne", std::nullopt}, {"inus", std::nullopt},
  };
  const QStringList texts[] = {
      {"Neko", "ねこ", "고양이"}, {"inu", "いぬ", "개"}, {"Ａｂｃ", "", "전각"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    View().ReportList().clearSelection();
    prompts_.Forget();
    Type(c.typed, "reading", "meaning");
    Press(CMenuDlg::kFind);
    if (c.row) {
      EXPECT_TRUE(prompts_.Events().empty());
      EXPECT_EQ(SelectedRows(), QList<int>{*c.row});
      EXPECT_EQ(View().ReportList().currentIndex().row(), *c.row);
      EXPECT_EQ(Fields(), texts[*c.row]);
      EXPECT_EQ(Pane(StatusPane::SelectedWord),
                QStringLiteral("지금 선택한 단어는 %1번째 단어").arg(*c.row));
    } else {
      EXPECT_EQ(prompts_.Messages(), std::vector<std::u16string>{u"검색하려는 단어가 없습니다."});
      EXPECT_TRUE(SelectedRows().isEmpty());
      EXPECT_EQ(Fields(), (QStringList{c.typed, "reading", "meaning"}));
    }
  }
  EXPECT_EQ(Rows()[1], "inu|いぬ|2|개");  // finding counts no repetition
}

TEST_F(EntryDialogTest, FindScrollsTheFoundRowIntoSight) {
  QString records;
  for (int i = 0; i < 300; ++i) {
    records += QStringLiteral("w%1;;;1\r\n").arg(1000 + i);
  }
  StartOn(records.toStdU16String());
  Type("w1299");
  Press(CMenuDlg::kFind);
  ReportView& list = View().ReportList();
  const QRect found = list.visualRect(View().Model().index(299, 0));
  EXPECT_TRUE(list.viewport()->rect().contains(found));
  EXPECT_EQ(SelectedRows(), QList<int>{299});
}

TEST_F(EntryDialogTest, EnterAndEscapeDoNothing) {
  StartOn(u"");
  Type("word", "", "");
  for (CMenuDlg::Control id : {CMenuDlg::kWordField, CMenuDlg::kNewWord, CMenuDlg::kQuit}) {
    QWidget* target = Dialog().findChild<QWidget*>(CMenuDlg::ObjectName(id));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      QTest::keyClick(target, key);
    }
  }
  EXPECT_TRUE(Dialog().isVisible());
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_TRUE(prompts_.Events().empty());
  EXPECT_EQ(Bytes("book.note"), NoteBytes(u""));

  // The scratch pad keeps its line breaks.
  Press(CMenuDlg::kLowerPanelToggle);
  auto* pad = Dialog().findChild<QPlainTextEdit*>("scratchPad");
  QTest::keyClicks(pad, "ab");
  QTest::keyClick(pad, Qt::Key_Return);
  QTest::keyClicks(pad, "c");
  EXPECT_EQ(pad->toPlainText(), "ab\nc");
  QTest::keyClick(pad, Qt::Key_Escape);
  EXPECT_TRUE(Dialog().isVisible());
}

TEST_F(EntryDialogTest, QuitAnsweredNoLeavesEverythingAsItWas) {
  StartOn(u"a;;;1\n");
  prompts_.ScriptYesNo(false);
  Press(CMenuDlg::kQuit);
  ASSERT_EQ(prompts_.Kinds(), std::vector{Kind::YesNo});
  EXPECT_EQ(prompts_.Events().front().text, u"일어 노트장을 종료합니까?");
  EXPECT_EQ(prompts_.Events().front().caption, u"정말 종료를?!");
  EXPECT_TRUE(Dialog().isVisible());
  EXPECT_EQ(Rows(), QStringList{"a||1|"});
}

TEST_F(EntryDialogTest, QuitAnsweredYesEndsTheEditorWithoutSaving) {
  StartOn(u"a;;;1\n");
  Put("book.note", "stale");
  prompts_.ScriptYesNo(true);
  Press(CMenuDlg::kQuit);
  EXPECT_FALSE(Dialog().isVisible());
  QTimer stuck;
  stuck.setSingleShot(true);
  QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  stuck.start(10000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_EQ(Bytes("book.note"), "stale");
}

TEST_F(EntryDialogTest, TheLowerPanelStartsHiddenAndItsButtonTogglesIt) {
  StartOn(u"");
  const QRect collapsed = Dialog().geometry();
  ASSERT_EQ(LowerPanel().size(), 3);
  for (QWidget* part : LowerPanel()) {
    EXPECT_FALSE(part->isVisible());
  }
  EXPECT_TRUE(Dialog().rect().contains(Button(CMenuDlg::kLowerPanelToggle).geometry()));

  Press(CMenuDlg::kLowerPanelToggle);
  const QRect expanded = Dialog().geometry();
  EXPECT_EQ(expanded.topLeft(), collapsed.topLeft());
  EXPECT_EQ(expanded.width(), collapsed.width());
  EXPECT_GT(expanded.height(), collapsed.height());
  for (QWidget* part : LowerPanel()) {
    EXPECT_TRUE(part->isVisible());
    EXPECT_TRUE(Dialog().rect().contains(part->geometry()));
  }

  Press(CMenuDlg::kLowerPanelToggle);
  EXPECT_EQ(Dialog().geometry(), collapsed);
  for (QWidget* part : LowerPanel()) {
    EXPECT_FALSE(part->isVisible());
  }
}

// Where the style draws a group box's caption and its frame, in the dialog's coordinates.
struct GroupBoxParts {
  QRect caption, frame;
};
GroupBoxParts PartsOf(const QGroupBox& box) {
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.lineWidth = 1;
  option.textAlignment = box.alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const auto part = [&](QStyle::SubControl which) {
    const QRect inBox = box.style()->subControlRect(QStyle::CC_GroupBox, &option, which, &box);
    return inBox.translated(box.pos());
  };
  return {part(QStyle::SC_GroupBoxLabel), part(QStyle::SC_GroupBoxFrame)};
}

TEST_F(EntryDialogTest, TheSearchToolsCaptionSitsInItsFrameWithNothingOverIt) {
  StartOn(u"");
  auto* group = Dialog().findChild<QGroupBox*>();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->title(), QStringLiteral("검색도구"));
  const DialogUnits units(Dialog().font());
  EXPECT_EQ(group->geometry(), units.Rect(7, 47, 192, 31));  // where the layout puts it

  const GroupBoxParts parts = PartsOf(*group);
  // The frame's top line runs through the caption's middle.
  EXPECT_LE(parts.caption.top(), parts.frame.top());
  EXPECT_GE(parts.caption.bottom(), parts.frame.top());
  EXPECT_LE(std::abs(parts.caption.center().y() - parts.frame.top()), 2);
  for (CMenuDlg::Control id :
       {CMenuDlg::kNewWord, CMenuDlg::kFind, CMenuDlg::kModify, CMenuDlg::kDelete}) {
    const QRect button = Button(id).geometry();
    SCOPED_TRACE(Button(id).text().toStdString());
    EXPECT_FALSE(button.intersects(parts.caption));
    EXPECT_GT(button.top(), parts.frame.top());  // inside the frame, clear of its top line
    EXPECT_LT(button.bottom(), parts.frame.bottom());
  }
  EXPECT_FALSE(Field(CMenuDlg::kMeaningField).geometry().intersects(parts.caption));
}

void Compose(QLineEdit& field, const QString& preedit) {
  QInputMethodEvent composing(preedit, {});
  QCoreApplication::sendEvent(&field, &composing);
}

void Commit(QLineEdit& field, const QString& text) {
  QInputMethodEvent committing;
  committing.setCommitString(text);
  QCoreApplication::sendEvent(&field, &committing);
}

// A click into another field while a syllable is being composed: Qt commits it into the field
// being left, and the Hangul input methods commit it once more a moment later into the field
// that took the focus (some input methods only the latter). Either way it ends in its own field,
// once, and the new field's own typing goes on.
TEST_F(EntryDialogTest, ASyllableBeingComposedStaysInItsOwnField) {
  for (bool committedOnLeaving : {true, false}) {
    SCOPED_TRACE(committedOnLeaving ? "committed on leaving and once more" : "committed late");
    StartOn(u"");
    QLineEdit& reading = Field(CMenuDlg::kYomiganaField);
    QLineEdit& meaning = Field(CMenuDlg::kMeaningField);
    reading.setText(QStringLiteral("나"));
    Compose(reading, QStringLiteral("고"));
    if (committedOnLeaving) {
      Commit(reading, QStringLiteral("고"));
    }
    QFocusEvent leaving(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&reading, &leaving);
    QFocusEvent taking(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&meaning, &taking);
    Commit(meaning, QStringLiteral("고"));
    EXPECT_EQ(reading.text(), QStringLiteral("나고"));
    EXPECT_EQ(meaning.text(), QString());

    Compose(meaning, QStringLiteral("고"));
    Commit(meaning, QStringLiteral("고"));
    EXPECT_EQ(meaning.text(), QStringLiteral("고"));
    EXPECT_EQ(reading.text(), QStringLiteral("나고"));
    Stop();
  }
}

// The dialog's own focus chain is followed, not the application's focus: that one follows
// whichever window is active, and the main window shown at start-up may still take the
// activation after the dialog (its activation is queued on the display), under load.
TEST_F(EntryDialogTest, TabFollowsTheOrderOfTheControls) {
  StartOn(u"");
  Press(CMenuDlg::kLowerPanelToggle);
  Field(CMenuDlg::kWordField).setFocus();
  QStringList order;
  for (int i = 0; i < 14; ++i) {
    QWidget* focused = Dialog().focusWidget();
    ASSERT_NE(focused, nullptr);
    order << focused->objectName();
    QTest::keyClick(focused, Qt::Key_Tab);
  }
  EXPECT_EQ(order, (QStringList{"wordField", "yomiganaField", "meaningField", "newWordButton",
                                "findButton", "modifyButton", "deleteButton", "noteLoadButton",
                                "noteSaveButton", "quitButton", "lowerPanelButton", "scratchPad",
                                "dictionaryButton", "wordField"}));
}

}  // namespace
}  // namespace wordkit
