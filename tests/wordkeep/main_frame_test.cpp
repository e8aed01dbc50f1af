// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <string_view>

#include "tests/wordkeep/editor_fixture.h"
#include "ui/command_table.h"
#include "ui/qt_text.h"
#include "wordkeep/about_dlg.h"
#include "wordkeep/commands.h"
#include "wordkeep/filter_field.h"
#include "wordkeep/guide_window.h"
#include "wordkeep/logic/status_texts.h"
#include "wordkeep/logic/wordkeep_texts.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using Kind = test_support::PromptEvent::Kind;

class MainFrameTest : public EditorTest {
 protected:
  void SetUp() override { Start(); }

  void Activate() {
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  }
};

TEST_F(MainFrameTest, TheMenusHoldTheirCommandsInOrder) {
  QStringList menus;
  for (QAction* popup : Frame().menuBar()->actions()) {
    QStringList items;
    for (QAction* item : popup->menu()->actions()) {
      if (item->isVisible()) {
        items << (item->isSeparator() ? "-" : item->text());
      }
    }
    menus << popup->text() + ": " + items.join(" | ");
  }
  EXPECT_EQ(menus,
            (QStringList{
                "&File: &New\tCtrl+N | &Open...\tCtrl+O | &Save\tCtrl+S | - | 가져오기... | "
                "내보내기... | - | 인쇄...\tCtrl+P | - | Recent File | - | E&xit",
                "&Edit: 실행 취소\tCtrl+Z | 다시 실행\tCtrl+Y | - | Cu&t\tCtrl+X | &Copy\tCtrl+C | "
                "&Paste\tCtrl+V | - | 찾기\tCtrl+F | - | "
                "발음 듣기\tF8",
                "&View: &Toolbar | &Status Bar | Remote Dialog | - | Only word view | "
                "Report view | - | 복습 현황",
                "&Help: 사용 설명서\tF1 | - | &About Wordkeep...",
            }));
}

// Each pane is as wide as the text that sets its width in the font in use, and never narrower
// than what it shows: under the default font and under another theme's bigger one, with the
// texts a 1,000,000-word book shows, the panes stand side by side with each text whole. A picture
// of each bar is left in the build's screenshots/.
TEST_F(MainFrameTest, StatusPanesFitTheirTextsInTheFontInUse) {
  const QFont original = QApplication::font();
  QFont serif(QStringLiteral("Noto Serif CJK KR"));
  serif.setPointSize(13);
  struct Pane {
    const char* name;
    QString widthText;
  };
  const Pane panes[] = {
      {"selectedWordPane", ToQString(kSelectedPaneStart)},
      {"wordCountPane", ToQString(kCountPaneStart)},
      {"promptPane", QString()},
      {"capsLockPane", "CAP"},
      {"numLockPane", "NUM"},
      {"scrollLockPane", "SCRL"},
  };
  for (const auto& [name, font] : {std::pair{"default", original}, std::pair{"serif", serif}}) {
    SCOPED_TRACE(name);
    QApplication::setFont(font);
    Frame().SetPaneText(StatusPane::SelectedWord, ToQString(SelectedWordStatus(999999)));
    Frame().SetPaneText(StatusPane::WordCount, ToQString(WordCountStatus(1000000)));
    // The new font reaches the panes, and they ask for their new widths, through posted events.
    for (int round = 0; round < 4; ++round) {
      QCoreApplication::sendPostedEvents();
    }
    int right = -1;
    for (const Pane& pane : panes) {
      const auto* label = Frame().statusBar()->findChild<QLabel*>(pane.name);
      ASSERT_NE(label, nullptr) << pane.name;
      EXPECT_EQ(label->font(), font) << pane.name;
      const QFontMetrics metrics(label->font());
      EXPECT_GE(label->contentsRect().width(), metrics.horizontalAdvance(pane.widthText))
          << pane.name;
      if (std::string_view(pane.name) != "promptPane") {
        EXPECT_GE(label->contentsRect().width(), metrics.horizontalAdvance(label->text()))
            << pane.name << ": " << label->text().toStdString();
      }
      EXPECT_GE(label->geometry().left(), right) << pane.name << " stands over the one before";
      right = label->geometry().right();
    }
    QDir().mkpath(WORDKIT_SCREENSHOTS);
    Frame().statusBar()->grab().save(
        QStringLiteral(WORDKIT_SCREENSHOTS "/status-panes-%1.png").arg(name));
  }
  QApplication::setFont(original);
}

// Exit ends the File menu, also with the recent files shown above it; no other menu has it.
TEST_F(MainFrameTest, ExitIsTheLastItemOfTheFileMenu) {
  Frame().ShowRecentFiles({"/a.note", "/b.note", "/c.note", "/d.note"});
  for (QAction* popup : Frame().menuBar()->actions()) {
    const QList<QAction*> items = popup->menu()->actions();
    ASSERT_FALSE(items.isEmpty());
    const bool file = popup->text() == "&File";
    EXPECT_EQ(CommandIdOf(*items.constLast()) == command::kAppExit, file)
        << popup->text().toStdString();
    EXPECT_EQ(std::count(items.begin(), items.end(), Frame().Command(command::kAppExit)),
              file ? 1 : 0);
  }
}

TEST_F(MainFrameTest, TheToolbarHoldsItsButtonsAndThoseWithNothingToDoAreDisabled) {
  QStringList tips;  // as the pointer resting on each button shows them; "|" a separator
  for (QAction* action : Frame().ToolBar().actions()) {
    if (action->isSeparator()) {
      tips << "|";
      continue;
    }
    QWidget* button = Frame().ToolBar().widgetForAction(action);
    if (button == &Frame().Filter()) {
      tips << "[" + Frame().Filter().placeholderText() + "]";
      continue;
    }
    tips << button->toolTip();
    EXPECT_FALSE(action->icon().isNull());
  }
  EXPECT_EQ(tips, (QStringList{"New", "Open", "Save", "|", "Cut", "Copy", "Paste", "|",
                               "Remote Dialog", "|", "Only word view", "Report view", "|", "About",
                               "|", "발음 듣기", "|", "[찾기]"}));
  using namespace command;
  EXPECT_EQ(Frame().ToolBar().iconSize(), QSize(16, 15));
  // Nothing to undo or redo, no row to copy or cut.
  for (int id : {kEditUndo, kEditRedo, kEditCut, kEditCopy, kNextPane, kPrevPane}) {
    EXPECT_FALSE(Frame().Command(id)->isEnabled()) << id;
  }
  for (int id : {kEditCut, kEditCopy}) {
    EXPECT_FALSE(Frame().ToolBar().widgetForAction(Frame().Command(id))->isEnabled()) << id;
  }
  for (int id : {kFileNew, kFileOpen, kFileSave, kEditPaste, kRemoteDialog, kViewOnlyWord,
                 kViewReport, kAppAbout, kAppExit, kViewToolbar, kViewStatusBar}) {
    EXPECT_TRUE(Frame().Command(id)->isEnabled()) << id;
  }
  // The window's icon comes once the window is up.
  EXPECT_TRUE(test_support::WaitUntil([&] { return !Frame().windowIcon().isNull(); }));
}

TEST_F(MainFrameTest, AcceleratorsRunTheViewsFileCommands) {
  Activate();
  prompts_.Forget();
  prompts_.ScriptOpen(std::nullopt);
  prompts_.ScriptSave(std::nullopt);
  prompts_.ScriptSave(std::nullopt);
  QTest::keyClick(&Frame(), Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(&Frame(), Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
  QTest::keyClick(&Frame(), Qt::Key_Backspace, Qt::AltModifier);  // undo of New: no dialog
  EXPECT_EQ(prompts_.Kinds(),
            (std::vector{Kind::OpenDialog, Kind::SaveDialog, Kind::Message, Kind::SaveDialog}));
  EXPECT_EQ(prompts_.Events()[2].text, u"새 단어장 생성!, 파일을 만드세요");
}

TEST_F(MainFrameTest, F1ShowsTheKoreanGuideInAWindowOfItsOwn) {
  Activate();
  prompts_.Forget();
  QTest::keyClick(&Frame(), Qt::Key_F1);
  auto* guide = Frame().findChild<GuideWindow*>();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->isVisible());
  const QString text = guide->Browser().toPlainText();
  EXPECT_TRUE(text.startsWith("Wordkit 사용 설명서")) << text.left(40).toStdString();
  for (const char* part : {"Wordkeep: 단어장 편집기", "Flashpal: 학습 도우미", "실행 취소"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  }
  Command(command::kHelpGuide);  // the same window again
  EXPECT_EQ(Frame().findChildren<GuideWindow*>().size(), 1);
  EXPECT_TRUE(prompts_.Events().empty());
}

TEST_F(MainFrameTest, HidingTheBarsKeepsThePaneTexts) {
  Frame().SetPaneText(StatusPane::SelectedWord, "zero");
  const QString count = Pane(StatusPane::WordCount);
  for (int id : {command::kViewStatusBar, command::kViewToolbar}) {
    Command(id);
  }
  EXPECT_FALSE(Frame().statusBar()->isVisible());
  EXPECT_FALSE(Frame().ToolBar().isVisible());
  for (int id : {command::kViewStatusBar, command::kViewToolbar}) {
    Command(id);
    EXPECT_TRUE(Frame().Command(id)->isChecked());
  }
  EXPECT_TRUE(Frame().statusBar()->isVisible());
  EXPECT_TRUE(Frame().ToolBar().isVisible());
  EXPECT_EQ(Pane(StatusPane::SelectedWord), "zero");
  EXPECT_EQ(Pane(StatusPane::WordCount), count);
}

TEST_F(MainFrameTest, TheBarItemsOfTheViewMenuShowTheirCheckMarks) {
  QMenu* view = Frame().menuBar()->actions().at(2)->menu();
  for (int id : {command::kViewToolbar, command::kViewStatusBar}) {
    QAction* item = Frame().Command(id);
    SCOPED_TRACE(item->text().toStdString());
    ASSERT_TRUE(view->actions().contains(item));
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    // A menu draws an item's picture where its check mark would be.
    EXPECT_TRUE(item->icon().isNull() || !item->isIconVisibleInMenu());
  }
}

TEST_F(MainFrameTest, CommandPromptsGoToTheirOwnPane) {
  const QString selected = Pane(StatusPane::SelectedWord);
  const QString count = Pane(StatusPane::WordCount);
  Frame().Command(command::kRemoteDialog)->showStatusText(&Frame());
  EXPECT_EQ(Pane(StatusPane::Prompt), QStringLiteral("리모트 박스를 띄운다."));
  EXPECT_EQ(Pane(StatusPane::SelectedWord), selected);
  EXPECT_EQ(Pane(StatusPane::WordCount), count);
  QStatusTipEvent leave{QString()};
  QApplication::sendEvent(&Frame(), &leave);
  EXPECT_EQ(Pane(StatusPane::Prompt), "Ready");
}

// Panes 3 to 5 follow the lock keys: each shows its name while its key is on. The keys are
// those of the test display, switched as a user does (xdotool), and put back afterwards.
TEST_F(MainFrameTest, LockKeyPanesFollowTheKeys) {
  QStringList order;
  for (QLabel* label : Frame().statusBar()->findChildren<QLabel*>()) {
    if (label->isVisible()) {
      order << label->objectName();
    }
  }
  std::sort(order.begin(), order.end(), [this](const QString& a, const QString& b) {
    return Frame().statusBar()->findChild<QLabel*>(a)->x() <
           Frame().statusBar()->findChild<QLabel*>(b)->x();
  });
  EXPECT_EQ(order, (QStringList{"selectedWordPane", "wordCountPane", "promptPane", "capsLockPane",
                                "numLockPane", "scrollLockPane"}));

  if (qEnvironmentVariableIsEmpty("DISPLAY") ||
      QStandardPaths::findExecutable("xdotool").isEmpty()) {
    GTEST_SKIP() << "no X display with xdotool to switch the keys on";
  }
  struct Case {
    const char* key;
    const char* pane;
    const char* text;
  };
  // Scroll Lock's light is left to the keyboard layout, and most X layouts never light it.
  const Case cases[] = {{"Caps_Lock", "capsLockPane", "CAP"}, {"Num_Lock", "numLockPane", "NUM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const QLabel* pane = Frame().statusBar()->findChild<QLabel*>(QString::fromLatin1(c.pane));
    ASSERT_NE(pane, nullptr);
    const QString before = pane->text();
    ASSERT_TRUE(before.isEmpty() || before == QString::fromLatin1(c.text));
    const QString after = before.isEmpty() ? QString::fromLatin1(c.text) : QString();
    for (int press = 0; press < 2; ++press) {
      ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                  {QStringLiteral("key"), QString::fromLatin1(c.key)}),
                0);
      const QString wanted = press == 0 ? after : before;
      EXPECT_TRUE(QTest::qWaitFor([&] { return pane->text() == wanted; }, 5000))
          << pane->text().toStdString();
    }
  }
}

// A prompt longer than its pane (the window is 520 pixels wide) reads whole across the bar
// while it is up; the view's panes come back with their texts.
TEST_F(MainFrameTest, ALongPromptReadsWhole) {
  const QString selected = Pane(StatusPane::SelectedWord);
  Frame().Command(command::kFileNew)->showStatusText(&Frame());
  const QString prompt = Frame().Command(command::kFileNew)->statusTip();
  const QLabel* pane = Frame().statusBar()->findChild<QLabel*>(QStringLiteral("promptPane"));
  ASSERT_GT(pane->fontMetrics().horizontalAdvance(prompt), pane->contentsRect().width());
  EXPECT_EQ(Frame().statusBar()->currentMessage(), prompt);
  EXPECT_LE(Frame().statusBar()->fontMetrics().horizontalAdvance(prompt),
            Frame().statusBar()->width());
  QStatusTipEvent leave{QString()};
  QApplication::sendEvent(&Frame(), &leave);
  EXPECT_EQ(Frame().statusBar()->currentMessage(), QString());
  EXPECT_EQ(Pane(StatusPane::SelectedWord), selected);
  EXPECT_EQ(Pane(StatusPane::Prompt), "Ready");
}

TEST_F(MainFrameTest, RemoteDialogBringsTheEntryDialogBack) {
  CMenuDlg* dialog = View().MenuDlg();
  dialog->hide();
  Command(command::kRemoteDialog);
  EXPECT_EQ(View().MenuDlg(), dialog);
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(MainFrameTest, TheAboutBoxShowsTheIconFourLinesAndOk) {
  QStringList lines;
  bool icon = false;
  test_support::WhenModalOpens([&](QWidget& modal) {
    for (QLabel* label : modal.findChildren<QLabel*>()) {
      if (!label->pixmap().isNull()) {
        icon = true;
      } else {
        lines << label->text();
      }
    }
    modal.findChild<QPushButton*>("okButton")->click();
  });
  Command(command::kAppAbout);
  EXPECT_TRUE(icon);
  EXPECT_EQ(lines.size(), 4);
  EXPECT_EQ(lines.first(), QStringLiteral("Wordkeep 버전 1.0"));  // as the title says
  // The sources of the Sino-Korean readings and meanings, as their licences ask.
  EXPECT_EQ(lines.last(), QStringLiteral("한자음: Unihan © Unicode, Inc. · 뜻: KANJIDIC2 © EDRDG, "
                                         "CC BY-SA 3.0 (https://www.edrdg.org/)"));
}

TEST_F(MainFrameTest, ExitClosesTheMainWindowWithoutAQuestion) {
  prompts_.Forget();
  Command(command::kAppExit);
  EXPECT_FALSE(Frame().isVisible());
  EXPECT_TRUE(prompts_.Events().empty());
}

// A desktop theme that has a picture for New only, in a folder of the test's own.
class MainFrameThemeTest : public EditorTest {
 protected:
  void SetUp() override {
    const QString theme = Path("icons/wordkit-test");
    ASSERT_TRUE(QDir().mkpath(theme + "/16x16"));
    Put("icons/wordkit-test/index.theme",
        "[Icon Theme]\nName=wordkit-test\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
    QPixmap green(16, 16);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(theme + "/16x16/document-new.png"));
    searchPaths_ = QIcon::themeSearchPaths();
    themeName_ = QIcon::themeName();
    QIcon::setThemeSearchPaths({Path("icons")});
    QIcon::setThemeName("wordkit-test");
    Start();
  }
  void TearDown() override {
    Stop();
    QIcon::setThemeSearchPaths(searchPaths_);
    QIcon::setThemeName(themeName_);
  }

  QColor Middle(int id) const {
    return Frame().Command(id)->icon().pixmap(16, 15).toImage().pixelColor(8, 7);
  }

  QStringList searchPaths_;
  QString themeName_;
};

TEST_F(MainFrameThemeTest, TheThemesPicturesReplaceTheOwnOnesOnceTheWindowIsUp) {
  const QColor ownOpen = Middle(command::kFileOpen);
  EXPECT_TRUE(test_support::WaitUntil([&] { return Middle(command::kFileNew) == Qt::green; }));
  EXPECT_EQ(Middle(command::kFileOpen), ownOpen);  // the theme has none for Open
  EXPECT_NE(ownOpen, Qt::green);
}

}  // namespace
}  // namespace wordkit
