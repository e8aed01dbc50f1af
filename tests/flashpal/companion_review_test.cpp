// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBitmap>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QRegion>
#include <QTest>
#include <QTimerEvent>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "core/review_log.h"
#include "flashpal/bubble_window.h"
#include "flashpal/character_window.h"
#include "flashpal/companion_commands.h"
#include "tests/flashpal/companion_fixture.h"
#include "tests/support/memory_review_logs.h"

namespace wordkit {
namespace {

using test_support::CompanionTest;
using test_support::MemoryReviewLogs;
using test_support::ProfileWrite;
using test_support::PromptEvent;

constexpr std::int64_t kMinute = 60 * 1000;

class CompanionReviewTest : public CompanionTest {
 protected:
  CompanionReviewTest() { reviewLogs = test_support::OpenerOf(logs); }
  ~CompanionReviewTest() override { app.reset(); }  // the companion's end waits on `logs`

  void FireWordTimer() {
    QTimer& timer = WordTimer(*app->bubbleWindow());
    QTimerEvent expiry(timer.timerId());
    QCoreApplication::sendEvent(&timer, &expiry);
  }

  // A key pressed on the character, or repeated while it is held down.
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), repeat);
    QCoreApplication::sendEvent(app->CharacterWindow(), &press);
  }

  // This device's log, each line without its time.
  std::vector<std::string> Acts() const { return test_support::ActsOf(logs.Own()); }

  QImage Bubble() { return app->bubbleWindow()->grab().toImage(); }

  // The pixels in which two pictures of the bubble differ, and whether all of them lie inside
  // the shape the window has (outside it nothing is shown).
  struct Difference {
    int pixels = 0;
    bool insideShape = true;
  };
  Difference Compare(const QImage& one, const QImage& other) {
    const QRegion shape = app->bubbleWindow()->mask();
    Difference difference;
    for (int y = 0; y < one.height(); ++y) {
      for (int x = 0; x < one.width(); ++x) {
        if (one.pixel(x, y) != other.pixel(x, y)) {
          ++difference.pixels;
          difference.insideShape = difference.insideShape && shape.contains(QPoint(x, y));
        }
      }
    }
    return difference;
  }

  MemoryReviewLogs logs;
};

TEST_F(CompanionReviewTest, AGradeIsOnePressMarkedInsideTheBubbleAndTheOtherGradeReplacesIt) {
  Start();
  const QImage unmarked = Bubble();
  Press(Qt::Key_Up);
  for (int repeat = 0; repeat < 35; ++repeat) {  // the key held down for a while
    Press(Qt::Key_Up, Qt::NoModifier, true);
  }
  Press(Qt::Key_Up);  // and pressed once more on the same showing
  EXPECT_EQ(Acts(), std::vector<std::string>{"good 一"});
  const QImage known = Bubble();
  const Difference knownMark = Compare(unmarked, known);
  EXPECT_GT(knownMark.pixels, 30);  // large enough to read
  EXPECT_TRUE(knownMark.insideShape);

  nowMs += 1000;
  Press(Qt::Key_Down);  // changed one's mind: the grade is replaced, not added
  EXPECT_EQ(Acts(), (std::vector<std::string>{"good 一", "undo 一", "again 一"}));
  const QImage missed = Bubble();
  const Difference missedMark = Compare(unmarked, missed);
  EXPECT_GT(missedMark.pixels, 30);
  EXPECT_TRUE(missedMark.insideShape);
  EXPECT_GT(Compare(known, missed).pixels, 0);

  FireWordTimer();  // book order goes on as ever, and the mark is gone with the word
  EXPECT_EQ(CurrentWord(), u"二");
  EXPECT_EQ(app->bubbleWindow()->Deck().Mark(), std::nullopt);
  app->OnCommand(command::kGradeKnown);  // the menu's items grade as the keys do
  QTest::keyClick(app->CharacterWindow(), Qt::Key_Right);
  app->OnCommand(command::kGradeForgotten);
  EXPECT_EQ(Acts(),
            (std::vector<std::string>{"good 一", "undo 一", "again 一", "good 二", "again 三"}));
}

TEST_F(CompanionReviewTest, CtrlZTakesTheLastGradeBackAndBringsItsWordBack) {
  Start();
  Press(Qt::Key_Up);
  FireWordTimer();
  EXPECT_EQ(CurrentWord(), u"二");
  Press(Qt::Key_Z, Qt::ControlModifier, true);  // held: nothing
  EXPECT_EQ(Acts().size(), 1u);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(CurrentWord(), u"一");
  EXPECT_EQ(app->bubbleWindow()->Deck().Mark(), std::nullopt);
  EXPECT_EQ(Acts(), (std::vector<std::string>{"good 一", "undo 一"}));
  app->OnCommand(command::kUndoGrade);  // the menu's item: nothing left to take back
  EXPECT_EQ(Acts().size(), 2u);
  EXPECT_TRUE(prompts.Events().empty());
}

TEST_F(CompanionReviewTest, GradesReachTheDiskBeforeTheBubbleGoesAndAFailedSyncIsTold) {
  const FileError failed{FileProblem::Other, u"/books/notebook.review/x.log", u"", EIO};
  Start();
  Press(Qt::Key_Up);
  EXPECT_EQ(Acts(), std::vector<std::string>{"good 一"});
  EXPECT_FALSE(logs.Unsynced().empty());  // the key did not wait for the disk
  logs.FailSync(failed);
  app->OnCommand(command::kHideBubble);  // told as the bubble goes
  ASSERT_EQ(prompts.OfKind(PromptEvent::Kind::FileError).size(), 1u);
  app->OnCommand(command::kHideBubble);  // back
  Press(Qt::Key_Up);
  logs.FailSync(failed);
  FireWordTimer();  // the next word tells it
  EXPECT_EQ(prompts.OfKind(PromptEvent::Kind::FileError).size(), 2u);
  Press(Qt::Key_Down);
  app->End();
  EXPECT_TRUE(logs.Unsynced().empty());
  EXPECT_EQ(logs.Trace().back(), "wait");
}

TEST_F(CompanionReviewTest, ReviewOrderAndRandomOrderExcludeEachOther) {
  profile.Set("Talk", "Random", 1);
  CFlashpalApp& companion = Start();
  profile.ForgetWrites();

  companion.OnCommand(command::kReviewOrder);
  EXPECT_EQ(companion.Settings().randomOrder, 0);
  EXPECT_EQ(companion.Settings().reviewOrder, 1);
  EXPECT_EQ(companion.bubbleWindow()->Deck().Words(),
            (std::vector<std::u16string>{u"一", u"二", u"三"}));  // loaded again in book order
  EXPECT_EQ(profile.Stored("Talk", "Random"), 0);
  EXPECT_EQ(profile.Stored("Talk", "ReviewOrder"), 1);

  companion.OnCommand(command::kRandomOrder);
  EXPECT_EQ(companion.Settings().randomOrder, 1);
  EXPECT_EQ(companion.Settings().reviewOrder, 0);
  EXPECT_EQ(profile.Stored("Talk", "ReviewOrder"), 0);

  companion.OnCommand(command::kReviewOrder);
  companion.OnCommand(command::kReviewOrder);  // off again: random order stays off
  EXPECT_EQ(companion.Settings().randomOrder, 0);
  EXPECT_EQ(profile.Stored("Talk", "ReviewOrder"), 0);
}

TEST_F(CompanionReviewTest, TheReviewOrderMarksWhyAWordCameAndResumesAfterARestart) {
  CFlashpalApp& book = Start();
  const QImage inBookOrder = Bubble();
  book.OnCommand(command::kReviewOrder);
  EXPECT_EQ(CurrentWord(), u"一");  // new words come in book order
  EXPECT_EQ(book.bubbleWindow()->Deck().Reason(), ShowReason::New);
  EXPECT_TRUE(Compare(inBookOrder, Bubble()).insideShape);
  EXPECT_GT(Compare(inBookOrder, Bubble()).pixels, 20);  // 新
  Press(Qt::Key_Up);
  nowMs += 30000;
  FireWordTimer();
  EXPECT_EQ(CurrentWord(), u"二");
  Press(Qt::Key_Down);
  app.reset();

  nowMs += 2 * kMinute;  // started again: 二's one-minute step has come
  Start();
  EXPECT_EQ(CurrentWord(), u"二");
  EXPECT_EQ(app->bubbleWindow()->Deck().Reason(), ShowReason::Step);
  Press(Qt::Key_Left);  // nothing shown before it in this run: it stays
  EXPECT_EQ(CurrentWord(), u"二");
  Press(Qt::Key_Right);  // on in review order: the next new word, not the book's next
  EXPECT_EQ(CurrentWord(), u"三");
  Press(Qt::Key_F11);
  EXPECT_EQ(CurrentWord(), u"二");
}

TEST_F(CompanionReviewTest, TheTwoSettingsDialogsSetTheirKeysAndTheOrderFollows) {
  profile.Set("Talk", "ReviewOrder", 1);
  CFlashpalApp& companion = Start();
  dialogs.ScriptReviewSetting(ReviewSetting::Retention, 85);
  dialogs.ScriptReviewSetting(ReviewSetting::NewWordsPerDay, std::nullopt);  // cancelled
  dialogs.ScriptReviewSetting(ReviewSetting::NewWordsPerDay, 1);
  companion.OnCommand(command::kDesiredRetention);
  companion.OnCommand(command::kNewWordsPerDay);
  EXPECT_EQ(companion.Settings().newWordsPerDay, 20);
  companion.OnCommand(command::kNewWordsPerDay);
  EXPECT_EQ(dialogs.ReviewSettingOpenedWith(), (std::vector<int>{90, 20, 20}));
  EXPECT_EQ(profile.Stored("Talk", "DesiredRetention"), 85);
  EXPECT_EQ(profile.Stored("Talk", "NewWordsPerDay"), 1);
  // 一 came at the start, the one new word of the day: no other new word follows.
  for (int step = 0; step < 4; ++step) {
    nowMs += 30000;
    FireWordTimer();
    EXPECT_EQ(CurrentWord(), u"一");
  }
  app.reset();
  profile.Set("Talk", "DesiredRetention", 300);  // out of what the dialog takes: the default
  EXPECT_EQ(Start().Settings().desiredRetention, 90);
}

TEST_F(CompanionReviewTest, GradingChangesNoProfileWriteOfTheBookAndRandomOrders) {
  auto session = [this](bool grade) {
    app.reset();
    profile = {};
    CFlashpalApp& companion = Start();
    auto step = [&] {
      if (grade) {
        companion.OnCommand(command::kGradeKnown);
        companion.OnCommand(command::kGradeForgotten);
      }
      FireWordTimer();
    };
    for (int i = 0; i < 4; ++i) {
      step();
    }
    companion.OnCommand(command::kRandomOrder);
    for (int i = 0; i < 5; ++i) {
      step();
    }
    companion.OnCommand(command::kRandomOrder);
    companion.OnCommand(command::kNextWord);
    step();
    companion.OnCommand(command::kHideBubble);
    companion.OnCommand(command::kHideBubble);
    step();
    companion.End();
    return profile.Writes();
  };
  const std::vector<ProfileWrite> ungraded = session(false);
  EXPECT_EQ(logs.Reads(), 0);  // nothing of the logs was read either
  const std::vector<ProfileWrite> graded = session(true);
  EXPECT_FALSE(Acts().empty());
  EXPECT_EQ(graded, ungraded);
}

}  // namespace
}  // namespace wordkit
