// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QTimerEvent>

#include <optional>
#include <string>
#include <vector>

#include "core/review_file.h"
#include "flashpal/bubble_window.h"
#include "flashpal/character_window.h"
#include "flashpal/companion_commands.h"
#include "tests/flashpal/companion_fixture.h"

namespace wordkit {
namespace {

using test_support::CompanionTest;
using test_support::ProfileWrite;

constexpr std::u16string_view kReviewPath = u"/state/Wordkit/notebook.review";

class CompanionReviewTest : public CompanionTest {
 protected:
  CompanionReviewTest() {
    notes.AllowWritesUnder(u"/state/");
    reviewFiles = [](std::u16string_view) -> std::optional<ReviewFileLocation> {
      return ReviewFileLocation{std::u16string(kReviewPath), u"/books/notebook.note"};
    };
  }

  void FireWordTimer() {
    QTimer& timer = WordTimer(*app->bubbleWindow());
    QTimerEvent expiry(timer.timerId());
    QCoreApplication::sendEvent(&timer, &expiry);
  }

  // The grades kept for each word, as "word:count:K|F".
  std::vector<std::string> Kept() const {
    std::vector<std::string> out;
    const std::optional<std::string> bytes = notes.Bytes(kReviewPath);
    const std::optional<ReviewFile> file = bytes ? DecodeReviewFile(*bytes) : std::nullopt;
    if (file) {
      for (const ReviewRecord& record : file->records) {
        out.push_back(QString::fromStdU16String(record.word).toStdString() + ":" +
                      std::to_string(record.gradeCount) +
                      (record.lastGrade == ReviewGrade::Known ? ":K" : ":F"));
      }
    }
    return out;
  }

  // The same session of commands and timer steps, once without grades and once with a grade
  // before every step, in book order and in random order.
  std::vector<ProfileWrite> Session(bool grade) {
    app.reset();
    profile = {};
    CFlashpalApp& companion = Start();
    auto step = [&] {
      if (grade) {
        companion.OnCommand(command::kGradeKnown);
        companion.OnCommand(command::kGradeForgotten);
      }
      QTimer& timer = WordTimer(*companion.bubbleWindow());
      QTimerEvent expiry(timer.timerId());
      QCoreApplication::sendEvent(&timer, &expiry);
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
  }

  // The bubble's top right corner, where a grade's mark shows.
  QImage MarkCorner() {
    CTalk& bubble = *app->bubbleWindow();
    return bubble.grab().toImage().copy(bubble.width() - 60, 0, 60, 40);
  }
};

TEST_F(CompanionReviewTest, UpAndDownGradeTheWordOnShowAndMarkTheBubbleUntilTheNext) {
  CFlashpalApp& companion = Start();
  CFlashpalDlg* character = companion.CharacterWindow();
  const QImage unmarked = MarkCorner();

  QTest::keyClick(character, Qt::Key_Up);
  EXPECT_EQ(Kept(), std::vector<std::string>{"一:1:K"});
  const QImage known = MarkCorner();
  EXPECT_NE(known, unmarked);

  QTest::keyClick(character, Qt::Key_Down);  // changed one's mind: the word is graded again
  EXPECT_EQ(Kept(), std::vector<std::string>{"一:2:F"});
  const QImage missed = MarkCorner();
  EXPECT_NE(missed, unmarked);
  EXPECT_NE(missed, known);

  FireWordTimer();  // book order goes on as ever, and the mark is gone with the word
  EXPECT_EQ(CurrentWord(), u"二");
  EXPECT_EQ(MarkCorner(), unmarked);

  companion.OnCommand(command::kGradeKnown);  // the menu's items grade as the keys do
  QTest::keyClick(character, Qt::Key_Right);
  EXPECT_EQ(MarkCorner(), unmarked);
  companion.OnCommand(command::kGradeForgotten);
  EXPECT_EQ(Kept(), (std::vector<std::string>{"一:2:F", "二:1:K", "三:1:F"}));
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

TEST_F(CompanionReviewTest, ChoosingTheReviewOrderBringsItsWordAtOnce) {
  CFlashpalApp& companion = Start();
  companion.OnCommand(command::kGradeForgotten);  // 一 comes back in ten minutes
  EXPECT_EQ(CurrentWord(), u"一");
  companion.OnCommand(command::kReviewOrder);
  EXPECT_EQ(CurrentWord(), u"二");  // the first new word
  EXPECT_EQ(companion.bubbleWindow()->Deck().Mark(), std::nullopt);
  companion.OnCommand(command::kReviewOrder);  // off: book order goes on from there
  FireWordTimer();
  EXPECT_EQ(CurrentWord(), u"三");
}

TEST_F(CompanionReviewTest, TheReviewOrderBringsTheMissedWordBackAfterARestart) {
  profile.Set("Talk", "ReviewOrder", 1);
  CFlashpalApp& first = Start();
  EXPECT_EQ(first.Settings().reviewOrder, 1);
  EXPECT_EQ(CurrentWord(), u"一");  // new words come in book order
  first.OnCommand(command::kGradeKnown);
  FireWordTimer();
  EXPECT_EQ(CurrentWord(), u"二");
  first.OnCommand(command::kGradeForgotten);
  app.reset();

  // Started again, the missed word is not due for ten minutes: a new word first, and the
  // known one a day away never comes before the missed one.
  Start();
  EXPECT_EQ(CurrentWord(), u"三");
  FireWordTimer();
  EXPECT_EQ(CurrentWord(), u"二");
}

TEST_F(CompanionReviewTest, GradingChangesNoProfileWriteOfTheBookAndRandomOrders) {
  const std::vector<ProfileWrite> ungraded = Session(false);
  EXPECT_FALSE(notes.Bytes(kReviewPath).has_value());
  const std::vector<ProfileWrite> graded = Session(true);
  EXPECT_TRUE(notes.Bytes(kReviewPath).has_value());
  EXPECT_EQ(graded, ungraded);
}

}  // namespace
}  // namespace wordkit
