// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "flashpal/bubble_window.h"
#include "flashpal/character_window.h"
#include "flashpal/companion_commands.h"
#include "flashpal/logic/companion_texts.h"
#include "flashpal/logic/placement.h"
#include "flashpal/tray_icon.h"
#include "tests/flashpal/companion_fixture.h"
#include "tests/support/qt_test_support.h"
#include "ui/qt_profile_store.h"

namespace wordkit {
namespace {

using test_support::CompanionTest;
using test_support::NoteBytes;
using test_support::ProfileWrite;
using test_support::WaitUntil;

// The eight keys the end steps write, with the values of an untouched start.
const std::vector<ProfileWrite> kEndWritesOfAStart{
    {"Character", "Hide", 0}, {"Character", "TopMost", 0},
    {"Talk", "Hide", 0},      {"Talk", "WebFind", 0},
    {"Talk", "Level", 2},     {"Talk", "Time", 30000},
    {"Talk", "Random", 0},    {"Talk", "Talk_Posiont_Random", 0},
};

std::vector<ProfileWrite> LastWrites(const test_support::RecordingProfileStore& store,
                                     std::size_t n) {
  const auto& all = store.Writes();
  return {all.end() - static_cast<std::ptrdiff_t>(std::min(n, all.size())), all.end()};
}

TEST_F(CompanionTest, EmptyProfileStartsInTheBottomRightCorner) {
  CFlashpalApp& companion = Start();
  CFlashpalDlg* character = companion.CharacterWindow();
  ASSERT_NE(character, nullptr);
  EXPECT_TRUE(character->isVisible());
  EXPECT_EQ(character->geometry(), QRect(1080, 694, 200, 300));
  EXPECT_TRUE(character->windowFlags() & Qt::Tool);  // no task-bar entry
  EXPECT_TRUE(character->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(character->windowFlags() & Qt::WindowStaysOnTopHint);
  ASSERT_NE(companion.bubbleWindow(), nullptr);
  EXPECT_TRUE(companion.bubbleWindow()->isVisible());
  // Beside the character, touching it, tops aligned.
  EXPECT_EQ(companion.bubbleWindow()->geometry(), QRect(780, 694, 300, 150));
  EXPECT_EQ(CurrentWord(), u"一");
  ASSERT_NE(companion.TrayIcon(), nullptr);
  // The icons come once the windows are up.
  ASSERT_TRUE(WaitUntil([&] { return companion.TrayIcon()->Icon() != nullptr; }));
  EXPECT_EQ(companion.TrayIcon()->Icon()->toolTip(), QStringLiteral("일어 한자 학습"));
  EXPECT_FALSE(companion.TrayIcon()->Icon()->icon().isNull());
  EXPECT_FALSE(character->windowIcon().isNull());
  EXPECT_TRUE(prompts.Events().empty());
  // The ordered deck takes up its saved counter; showing the bubble writes Talk/Hide.
  EXPECT_EQ(profile.Writes(),
            (std::vector<ProfileWrite>{{"Talk", "Dic_count_memory", 0}, {"Talk", "Hide", 0}}));
  // Pure green is outside the window, the character inside.
  EXPECT_FALSE(character->mask().contains(QPoint(2, 2)));
  EXPECT_TRUE(character->mask().contains(QPoint(100, 150)));
}

TEST_F(CompanionTest, HiddenWindowsAtStart) {
  struct Case {
    const char* name;
    int talkHide, characterHide;
    bool notificationArea;
    bool bubble, characterShown;
  };
  const Case cases[] = {
      {"bubble hidden", 1, 0, true, false, true},
      {"character hidden", 0, 1, true, true, false},
      // Without a notification area the character is the only way to the menu.
      {"character hidden, no notification area", 0, 1, false, true, true},
  };
  for (const Case& c : cases) {
    profile = {};
    profile.Set("Talk", "Hide", c.talkHide);
    profile.Set("Character", "Hide", c.characterHide);
    CFlashpalApp& companion = Start(c.notificationArea);
    QApplication::processEvents();
    EXPECT_EQ(companion.bubbleWindow() != nullptr, c.bubble) << c.name;
    EXPECT_EQ(companion.CharacterWindow()->isVisible(), c.characterShown) << c.name;
    EXPECT_EQ(companion.TrayIcon() != nullptr, c.notificationArea) << c.name;
    EXPECT_EQ(companion.Settings().characterHidden, c.characterShown ? 0 : 1) << c.name;
    app.reset();
  }
}

// Without a notification area a hidden character could not be brought back (nor the exit-time
// settings written): the command leaves it on the screen.
TEST_F(CompanionTest, WithoutANotificationAreaTheCharacterStays) {
  CFlashpalApp& companion = Start(false);
  ASSERT_TRUE(companion.CharacterWindow()->isVisible());
  profile.ForgetWrites();
  companion.OnCommand(command::kHideCharacter);
  EXPECT_TRUE(companion.CharacterWindow()->isVisible());
  EXPECT_EQ(companion.Settings().characterHidden, 0);
  EXPECT_TRUE(profile.Writes().empty());
}

TEST_F(CompanionTest, HiddenCharacterComesBackThroughItsCommand) {
  profile.Set("Character", "Hide", 1);
  CFlashpalApp& companion = Start();
  EXPECT_FALSE(companion.CharacterWindow()->isVisible());
  profile.ForgetWrites();
  companion.OnCommand(command::kHideCharacter);
  EXPECT_TRUE(companion.CharacterWindow()->isVisible());
  EXPECT_EQ(companion.Settings().characterHidden, 0);
  companion.OnCommand(command::kHideCharacter);
  EXPECT_FALSE(companion.CharacterWindow()->isVisible());
  EXPECT_EQ(profile.Writes(),
            (std::vector<ProfileWrite>{{"Character", "Hide", 0}, {"Character", "Hide", 1}}));
}

TEST_F(CompanionTest, EveryWayOutEndsWithItsCodeAndTheProfileWritten) {
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<void(CFlashpalApp&)> whileRunning;  // nothing: ends during start-up
    int exitCode;
    std::u16string message;
  };
  const Case cases[] = {
      {"exit command", {}, [](CFlashpalApp& a) { a.OnCommand(command::kExit); }, 1, u""},
      {"Esc",
       {},
       [](CFlashpalApp& a) { QTest::keyClick(a.CharacterWindow(), Qt::Key_Escape); },
       0,
       u""},
      {"window manager closes the character",
       {},
       [](CFlashpalApp& a) { a.CharacterWindow()->close(); },
       0,
       u""},
      {"no character picture",
       [this] { RemoveFile(QStringLiteral("backpic.png")); },
       {},
       1,
       std::u16string(kCharacterPictureMissingMessage)},
      {"no bubble picture",
       [this] { RemoveFile(QStringLiteral("talk.png")); },
       {},
       1,
       std::u16string(kBubblePictureMissingMessage)},
      // A FIFO in a picture's place is no picture, and is not waited on.
      {"character picture is a FIFO",
       [this] { ReplaceWithFifo(QStringLiteral("backpic.png")); },
       {},
       1,
       std::u16string(kCharacterPictureMissingMessage)},
      {"bubble picture is a FIFO",
       [this] { ReplaceWithFifo(QStringLiteral("talk.png")); },
       {},
       1,
       std::u16string(kBubblePictureMissingMessage)},
      {"no note file",
       [this] {
         notes = {};
         notes.ExpectNoWrites();
       },
       {},
       0,
       u"notebook.note"},
      {"empty note file",
       [this] { notes.Put(u"notebook.note", ""); },
       {},
       1,
       std::u16string(kNoDictionaryFileMessage)},
  };
  for (const Case& c : cases) {
    profile = {};
    prompts = {};
    notes = {};
    notes.ExpectNoWrites();
    notes.Put(u"notebook.note", NoteBytes(u"一;いち;하나;1\r\n"));
    WritePicture(QStringLiteral("backpic.png"), test_support::kCharacterPicture);
    WritePicture(QStringLiteral("talk.png"), test_support::kBubblePicture);
    if (c.before) {
      c.before();
    }
    CFlashpalApp& companion = Start();
    if (c.whileRunning) {
      QTimer::singleShot(0, &companion, [&companion, &c] { c.whileRunning(companion); });
    }
    EXPECT_EQ(companion.Run(), c.exitCode) << c.name;
    EXPECT_TRUE(companion.Ended()) << c.name;
    EXPECT_EQ(companion.CharacterWindow(), nullptr) << c.name;
    EXPECT_EQ(companion.bubbleWindow(), nullptr) << c.name;
    EXPECT_EQ(companion.TrayIcon(), nullptr) << c.name;
    const std::vector<std::u16string> messages = prompts.Messages();
    if (c.message.empty()) {
      EXPECT_TRUE(messages.empty()) << c.name;
    } else {
      ASSERT_EQ(messages.size(), 1u) << c.name;
      EXPECT_NE(messages[0].find(c.message), std::u16string::npos) << c.name;
    }
    const std::vector<ProfileWrite> last = LastWrites(profile, 8);
    ASSERT_EQ(last.size(), 8u) << c.name;
    for (std::size_t i = 0; i < last.size(); ++i) {
      EXPECT_EQ(last[i].section + "/" + last[i].key,
                kEndWritesOfAStart[i].section + "/" + kEndWritesOfAStart[i].key)
          << c.name;
    }
    app.reset();
  }
}

TEST_F(CompanionTest, SettingCommandsChangeTheRecordAndWriteTheirKey) {
  struct Case {
    int id;
    std::function<int(const CompanionSettings&)> field;
    std::vector<int> afterEachUse;
    const char* section;
    const char* key;
  };
  const Case cases[] = {
      {command::kLevelWordOnly,
       [](const CompanionSettings& s) { return s.level; },
       {0, 0},
       "Talk",
       "Level"},
      {command::kLevelReadingAndWord,
       [](const CompanionSettings& s) { return s.level; },
       {1},
       "Talk",
       "Level"},
      {command::kLevelAll,
       [](const CompanionSettings& s) { return s.level; },
       {2},
       "Talk",
       "Level"},
      {command::kLookUpBubbleWord,
       [](const CompanionSettings& s) { return s.webFind; },
       {1, 0, 1},
       "Talk",
       "WebFind"},
      {command::kTopMost,
       [](const CompanionSettings& s) { return s.topMost; },
       {1, 0},
       "Character",
       "TopMost"},
      {command::kSpeakEachWord,
       [](const CompanionSettings& s) { return s.speakEachWord; },
       {1, 0},
       "Talk",
       "SpeakEachWord"},
      {command::kShowHanja,
       [](const CompanionSettings& s) { return s.showHanja; },
       {1, 0},
       "Talk",
       "ShowHanja"},
  };
  for (const Case& c : cases) {
    profile = {};
    CFlashpalApp& companion = Start();
    profile.ForgetWrites();
    std::vector<ProfileWrite> expected;
    for (int value : c.afterEachUse) {
      companion.OnCommand(c.id);
      EXPECT_EQ(c.field(companion.Settings()), value) << c.id;
      expected.push_back({c.section, c.key, value});
    }
    EXPECT_EQ(profile.Writes(), expected) << c.id;
    app.reset();
  }
}

TEST_F(CompanionTest, AlwaysOnTopKeepsTheCharacterWhereItStands) {
  CFlashpalApp& companion = Start();
  companion.OnCommand(command::kTopMost);
  EXPECT_TRUE(companion.CharacterWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(companion.CharacterWindow()->isVisible());
  EXPECT_EQ(companion.CharacterWindow()->pos(), QPoint(1080, 694));
  companion.OnCommand(command::kTopMost);
  EXPECT_FALSE(companion.CharacterWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(CompanionTest, WebFindTwoBecomesOne) {
  profile.Set("Talk", "WebFind", 2);
  CFlashpalApp& companion = Start();
  companion.OnCommand(command::kLookUpBubbleWord);
  EXPECT_EQ(companion.Settings().webFind, 1);
  companion.OnCommand(command::kLookUpMouseWord);  // does nothing
  EXPECT_EQ(companion.Settings().webFind, 1);
}

TEST_F(CompanionTest, HidingAndShowingTheBubbleMakesANewOne) {
  CFlashpalApp& companion = Start();
  companion.OnCommand(command::kNextWord);
  EXPECT_EQ(CurrentWord(), u"二");
  profile.ForgetWrites();
  companion.OnCommand(command::kHideBubble);
  EXPECT_EQ(companion.bubbleWindow(), nullptr);
  EXPECT_EQ(companion.Settings().bubbleHidden, 1);
  // The next bubble reads the profile again and loads the deck afresh.
  profile.Set("Talk", "Level", 0);
  profile.Set("Talk", "Pos_X", 40);
  profile.Set("Talk", "Pos_Y", 50);
  companion.OnCommand(command::kHideBubble);
  ASSERT_NE(companion.bubbleWindow(), nullptr);
  EXPECT_TRUE(companion.bubbleWindow()->isVisible());
  EXPECT_EQ(companion.bubbleWindow()->pos(), QPoint(40, 50));
  EXPECT_EQ(companion.Settings().level, 0);
  EXPECT_EQ(companion.Settings().bubbleHidden, 0);
  EXPECT_EQ(CurrentWord(), u"一");
  EXPECT_EQ(profile.Writes(),
            (std::vector<ProfileWrite>{
                {"Talk", "Hide", 1}, {"Talk", "Dic_count_memory", 0}, {"Talk", "Hide", 0}}));
}

TEST_F(CompanionTest, StepsWrapAtBothEndsWithoutTouchingTheCounter) {
  CFlashpalApp& companion = Start();
  profile.ForgetWrites();
  companion.OnCommand(command::kPreviousWord);
  EXPECT_EQ(CurrentWord(), u"三");
  companion.OnCommand(command::kNextWord);
  EXPECT_EQ(CurrentWord(), u"一");
  EXPECT_TRUE(profile.Writes().empty());
}

TEST_F(CompanionTest, KeysAndDoubleClickStepOneWordPerPress) {
  CFlashpalApp& companion = Start();
  CFlashpalDlg* character = companion.CharacterWindow();
  struct Step {
    std::function<void()> input;
    std::u16string word;
  };
  const Step steps[] = {
      {[&] { QTest::keyClick(character, Qt::Key_Right); }, u"二"},
      {[&] { QTest::keyClick(character, Qt::Key_F12); }, u"三"},
      {[&] { QTest::keyClick(character, Qt::Key_Z); }, u"三"},
      {[&] { QTest::keyRelease(character, Qt::Key_Right); }, u"三"},
      {[&] { QTest::keyClick(character, Qt::Key_Left); }, u"二"},
      {[&] { QTest::keyClick(character, Qt::Key_F11); }, u"一"},
      {[&] { QTest::mouseDClick(character, Qt::LeftButton, {}, QPoint(100, 150)); }, u"三"},
  };
  for (const Step& step : steps) {
    step.input();
    EXPECT_EQ(CurrentWord(), step.word);
  }
}

void Drag(QWidget& window, QPoint from, QPoint by) {
  const QPoint global = window.mapToGlobal(from);
  QMouseEvent press(QEvent::MouseButtonPress, from, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&window, &press);
  QMouseEvent move(QEvent::MouseMove, from + by, global + by, Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&window, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, from + by, global + by, Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &release);
}

TEST_F(CompanionTest, DraggingSlidesAlongTheBottomEdgeOnly) {
  CFlashpalApp& companion = Start();
  CFlashpalDlg& character = *companion.CharacterWindow();
  struct Case {
    QPoint by;
    QPoint at;
  };
  const Case cases[] = {
      {{-300, -200}, {780, 694}},
      {{0, 300}, {780, 694}},
      {{-2000, 0}, {0, 694}},
      {{5000, -50}, {1080, 694}},
  };
  for (const Case& c : cases) {
    Drag(character, QPoint(100, 150), c.by);
    EXPECT_EQ(character.pos(), c.at);
  }
  // The bubble stays where it was, and the place is not remembered.
  EXPECT_EQ(companion.bubbleWindow()->pos(), QPoint(780, 694));
  EXPECT_FALSE(profile.Stored("Character", "Pos_X"));
}

TEST_F(CompanionTest, RandomOrderReloadsTheWordBookInUse) {
  notes.Put(u"/words/other.note", NoteBytes(u"犬;いぬ;개;1\n"));
  CFlashpalApp& companion = Start();
  prompts.ScriptOpen(u"/words/other.note");
  companion.OnCommand(command::kLoadNote);
  EXPECT_EQ(CurrentWord(), u"犬");
  companion.OnCommand(command::kRandomOrder);
  EXPECT_EQ(companion.Settings().randomOrder, 1);
  EXPECT_EQ(CurrentWord(), u"犬");  // still the loaded book, not notebook.note
  EXPECT_EQ(companion.bubbleWindow()->Deck().NotePath(), u"/words/other.note");
  EXPECT_EQ(profile.Stored("Talk", "Random"), 1);
  EXPECT_FALSE(companion.QuitRequest());
  // Missing meanwhile: the usual report, and the companion ends.
  notes = {};
  notes.ExpectNoWrites();
  companion.OnCommand(command::kRandomOrder);
  EXPECT_EQ(companion.QuitRequest(), 0);
}

TEST_F(CompanionTest, WhileTheBubbleIsHidden) {
  profile.Set("Talk", "Hide", 1);
  CFlashpalApp& companion = Start();
  profile.ForgetWrites();
  // Interval and order are still set and written; the bubble's own steps are left out. The
  // placement, steps and note loading do nothing at all (the strict fakes see no dialog).
  dialogs.ScriptInterval(10);
  companion.OnCommand(command::kInterval);
  companion.OnCommand(command::kRandomOrder);
  for (int id :
       {command::kPlaceBubble, command::kPreviousWord, command::kNextWord, command::kLoadNote}) {
    companion.OnCommand(id);
  }
  EXPECT_EQ(dialogs.IntervalOpenedWith(), std::vector<int>{30});
  EXPECT_TRUE(prompts.Events().empty());
  EXPECT_EQ(profile.Writes(),
            (std::vector<ProfileWrite>{{"Talk", "Time", 10000}, {"Talk", "Random", 1}}));
  companion.OnCommand(command::kHideBubble);
  ASSERT_NE(companion.bubbleWindow(), nullptr);
  EXPECT_EQ(WordTimer(*companion.bubbleWindow()).interval(), 10000);
}

TEST_F(CompanionTest, IntervalAndPlacementDialogs) {
  profile.Set("Talk", "Time", 1999);
  CFlashpalApp& companion = Start();
  profile.ForgetWrites();
  dialogs.ScriptInterval(std::nullopt);  // cancelled: nothing changes
  companion.OnCommand(command::kInterval);
  EXPECT_EQ(companion.Settings().intervalMs, 1999);
  dialogs.ScriptInterval(5);
  companion.OnCommand(command::kInterval);
  EXPECT_EQ(dialogs.IntervalOpenedWith(), (std::vector<int>{1, 1}));
  EXPECT_EQ(WordTimer(*companion.bubbleWindow()).interval(), 5000);
  EXPECT_TRUE(WordTimer(*companion.bubbleWindow()).isActive());

  dialogs.ScriptPlacement([](CompanionSettings&, ProfileStore&) { return false; });
  companion.OnCommand(command::kPlaceBubble);
  EXPECT_EQ(companion.bubbleWindow()->pos(), QPoint(780, 694));
  dialogs.ScriptPlacement([](CompanionSettings& s, ProfileStore&) {
    s.bubbleRect.x = 5;
    s.bubbleRect.y = 6;
    s.alpha = 300;
    return true;
  });
  companion.OnCommand(command::kPlaceBubble);
  EXPECT_EQ(companion.bubbleWindow()->geometry(), QRect(5, 6, 300, 150));
  EXPECT_NEAR(companion.bubbleWindow()->windowOpacity(), 44 / 255.0, 0.01);
  EXPECT_EQ(profile.Writes(), (std::vector<ProfileWrite>{{"Talk", "Time", 5000}}));
}

TEST_F(CompanionTest, LoadNoteShowsTheChosenBookUntilTheBubbleIsMadeAgain) {
  notes.Put(u"/words/other.note", NoteBytes(u"犬;いぬ;개;1\r\n猫;ねこ;고양이;1\r\n"));
  CFlashpalApp& companion = Start();
  prompts.ScriptOpen(std::nullopt);  // cancelled
  companion.OnCommand(command::kLoadNote);
  EXPECT_EQ(CurrentWord(), u"一");
  prompts.ScriptOpen(u"/words/other.note");
  companion.OnCommand(command::kLoadNote);
  EXPECT_EQ(CurrentWord(), u"犬");
  EXPECT_FALSE(profile.Stored("Talk", "NoteFile"));
  companion.OnCommand(command::kHideBubble);
  companion.OnCommand(command::kHideBubble);
  EXPECT_EQ(CurrentWord(), u"一");
}

// The bubble's random places come from the one source of the companion: a bubble made again
// goes on with its draws instead of starting them over.
TEST_F(CompanionTest, ABubbleMadeAgainContinuesTheRandomSequence) {
  profile.Set("Talk", "Time", 1000);
  profile.Set("Talk", "Talk_Posiont_Random", 1);
  CFlashpalApp& companion = Start();
  StandardRandomSource reference;
  const PixelSize bubble{300, 150};
  const ScreenPoint first = RandomPlacement(1280, 994, bubble, reference);
  const ScreenPoint second = RandomPlacement(1280, 994, bubble, reference);
  ASSERT_NE(first, second);
  ASSERT_TRUE(WaitUntil([&] { return companion.bubbleWindow()->pos() != QPoint(780, 694); }, 5000));
  EXPECT_EQ(companion.bubbleWindow()->pos(), QPoint(first.x, first.y));
  companion.OnCommand(command::kHideBubble);
  companion.OnCommand(command::kHideBubble);
  const QPoint shownAt = companion.bubbleWindow()->pos();
  EXPECT_EQ(shownAt, QPoint(first.x, first.y));  // the stored place
  ASSERT_TRUE(WaitUntil([&] { return companion.bubbleWindow()->pos() != shownAt; }, 5000));
  EXPECT_EQ(companion.bubbleWindow()->pos(), QPoint(second.x, second.y));
}

class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened.push_back(url); }
};

TEST_F(CompanionTest, AboutBoxOpensTheWebPageUnlessOk) {
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "Open");
  CFlashpalApp& companion = Start();
  struct Case {
    const char* name;
    std::function<void(QWidget&)> end;
    bool opens;
  };
  const auto click = [](const char* button) {
    return [button](QWidget& box) {
      box.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    };
  };
  const Case cases[] = {
      {"OK", click("okButton"), false},
      {"address button", click("webAddressButton"), true},
      {"Esc", [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); }, true},
      {"close box", [](QWidget& box) { box.close(); }, true},
  };
  for (const Case& c : cases) {
    recorder.opened.clear();
    test_support::WhenModalOpens([&c](QWidget& box) {
      const auto* ok = box.findChild<QPushButton*>(QStringLiteral("okButton"));
      const auto* address = box.findChild<QPushButton*>(QStringLiteral("webAddressButton"));
      EXPECT_EQ(ok->text(), QStringLiteral("확인"));
      EXPECT_EQ(address->text(), QStringLiteral("https://wordkit.test/flashpal"));
      // The sources of the Sino-Korean readings and meanings, as their licences ask.
      QStringList texts;
      for (const QLabel* label : box.findChildren<QLabel*>()) {
        texts << label->text();
      }
      EXPECT_TRUE(
          texts.contains(QStringLiteral("한자음: Unihan © Unicode, Inc. · 뜻: KANJIDIC2 © EDRDG, "
                                        "CC BY-SA 3.0 (https://www.edrdg.org/)")));
      c.end(box);
    });
    companion.OnCommand(command::kAbout);
    EXPECT_EQ(recorder.opened.size(), c.opens ? 1 : 0) << c.name;
  }
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

TEST_F(CompanionTest, StartAtLoginWritesTheEntryAndRemovesItAgain) {
  CFlashpalApp& companion = Start();
  profile.ForgetWrites();
  ASSERT_FALSE(QFile::exists(LoginStartPath()));
  companion.OnCommand(command::kStartAtLogin);
  QFile entry(LoginStartPath());
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QByteArray text = entry.readAll();
  EXPECT_TRUE(text.contains("\nExec=flashpal --user-folder\nTryExec=flashpal\n"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("\nX-GNOME-Autostart-enabled=true\n")) << text.toStdString();
  companion.OnCommand(command::kStartAtLogin);
  EXPECT_FALSE(QFile::exists(LoginStartPath()));
  EXPECT_TRUE(profile.Writes().empty());  // a file of the desktop's, not a setting
  EXPECT_TRUE(prompts.Events().empty());
}

TEST_F(CompanionTest, StartAtLoginThatCannotWriteSaysSo) {
  QTemporaryDir blocked;
  QFile file(blocked.filePath(QStringLiteral("autostart")));  // a file where the folder goes
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  loginStartPath = blocked.filePath(QStringLiteral("autostart/org.wordkit.Flashpal.desktop"));
  CFlashpalApp& companion = Start();
  companion.OnCommand(command::kStartAtLogin);
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::u16string>{std::u16string(kLoginStartFailedMessage)});
}

TEST_F(CompanionTest, StartAtLoginFromAPathNoEntryCanCarrySaysSoAndWritesNothing) {
  loginStartExec.clear();
  CFlashpalApp& companion = Start();
  companion.OnCommand(command::kStartAtLogin);
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::u16string>{std::u16string(kLoginStartPathRefusedMessage)});
  EXPECT_FALSE(QFile::exists(LoginStartPath()));
}

TEST_F(CompanionTest, ComingForwardShowsWhatWasHidden) {
  profile.Set("Talk", "Hide", 1);
  profile.Set("Character", "Hide", 1);
  CFlashpalApp& companion = Start();
  QApplication::processEvents();
  ASSERT_FALSE(companion.CharacterWindow()->isVisible());
  ASSERT_EQ(companion.bubbleWindow(), nullptr);
  profile.ForgetWrites();
  companion.ComeForward();
  EXPECT_TRUE(companion.CharacterWindow()->isVisible());
  ASSERT_NE(companion.bubbleWindow(), nullptr);
  EXPECT_TRUE(companion.bubbleWindow()->isVisible());
  // As through the menu: the new bubble's deck takes up its counter.
  EXPECT_EQ(profile.Writes(),
            (std::vector<ProfileWrite>{
                {"Character", "Hide", 0}, {"Talk", "Dic_count_memory", 0}, {"Talk", "Hide", 0}}));
  // Once shown, a second request changes nothing.
  profile.ForgetWrites();
  companion.ComeForward();
  EXPECT_TRUE(profile.Writes().empty());
}

// Every integer setting at the integer limits: the companion starts, steps its words, moves its
// windows and ends without an overflow (the sanitizer build checks every sum), and no window's
// edge wraps around.
TEST_F(CompanionTest, IntegerSettingsAtTheLimitsOverflowNothing) {
  const std::pair<const char*, const char*> keys[] = {
      {"Character", "Pos_X"}, {"Character", "Pos_Y"},
      {"Character", "Hide"},  {"Character", "TopMost"},
      {"Talk", "Pos_X"},      {"Talk", "Pos_Y"},
      {"Talk", "Alpha"},      {"Talk", "Time"},
      {"Talk", "Level"},      {"Talk", "WebFind"},
      {"Talk", "Random"},     {"Talk", "Talk_Posiont_Random"},
      {"Talk", "Dic_count"},  {"Talk", "Dic_count_memory"},
      {"Talk", "Hide"},
  };
  for (const auto& [section, key] : keys) {
    for (const std::int32_t value : {INT32_MAX, INT32_MIN}) {
      const std::string name = std::string(section) + "/" + key + "=" + std::to_string(value);
      app.reset();
      profile = {};
      profile.Set(section, key, value);
      CFlashpalApp& companion = Start();
      if (CTalk* bubble = companion.bubbleWindow()) {
        for (int i = 0; i < 3; ++i) {
          QTimerEvent expiry(WordTimer(*bubble).timerId());
          QCoreApplication::sendEvent(&WordTimer(*bubble), &expiry);
        }
        companion.OnCommand(command::kNextWord);
        companion.OnCommand(command::kPreviousWord);
        const QRect placed = bubble->geometry();
        EXPECT_GE(placed.right(), placed.left()) << name;
        EXPECT_GE(placed.bottom(), placed.top()) << name;
      }
      const QRect character = companion.CharacterWindow()->geometry();
      EXPECT_GE(character.right(), character.left()) << name;
      QTimer::singleShot(0, &companion, [&companion] { companion.OnCommand(command::kExit); });
      companion.Run();
    }
  }
}

// A run that changes no setting leaves the profile file as it was: the start-up's writes (the
// deck's resume step, the bubble's Hide) and the exit's put back the values already there.
TEST_F(CompanionTest, ARunThatChangesNothingLeavesTheProfileFileAlone) {
  QTemporaryDir config;
  const QString path = config.filePath("Flashpal.conf");
  const QByteArray text =
      "[Character]\nHide=0\nTopMost=0\n\n[Talk]\nHide=0\nWebFind=0\nLevel=2\nTime=30000\n"
      "Random=0\nTalk_Posiont_Random=0\nDic_count=1\nDic_count_memory=0\n";
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  struct stat before {};
  ASSERT_EQ(stat(QFile::encodeName(path).constData(), &before), 0);
  auto unchanged = [&] {
    struct stat now {};
    QFile file(path);
    return stat(QFile::encodeName(path).constData(), &now) == 0 && now.st_ino == before.st_ino &&
           now.st_mtim.tv_sec == before.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == before.st_mtim.tv_nsec && file.open(QIODevice::ReadOnly) &&
           file.readAll() == text;
  };
  QtProfileStore store(ProfileFile{path});
  CFlashpalApp& companion = StartWith(store);
  ASSERT_NE(companion.bubbleWindow(), nullptr);
  ASSERT_TRUE(test_support::WaitUntil([&] { return companion.bubbleWindow()->isVisible(); }));
  EXPECT_TRUE(unchanged()) << "after the start";
  QTimer::singleShot(0, &companion, [&companion] { companion.OnCommand(command::kExit); });
  companion.Run();
  EXPECT_TRUE(unchanged()) << "after the exit";
}

}  // namespace
}  // namespace wordkit

#include "companion_app_test.moc"
