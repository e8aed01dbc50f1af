// SPDX-License-Identifier: GPL-3.0-or-later
// The companion speaking its words: on the menu item, on Space and, when asked, on every word
// the timer brings; with no sound device it says so once and goes on.
#include <QCoreApplication>
#include <QTest>
#include <QTimerEvent>

#include <cstdlib>

#include "flashpal/character_window.h"
#include "flashpal/companion_commands.h"
#include "tests/flashpal/companion_fixture.h"
#include "tests/support/qt_test_support.h"
#include "ui/qt_text.h"
#include "ui/speech_player.h"

namespace wordkit {
namespace {

using test_support::CompanionTest;

class CompanionSpeechTest : public CompanionTest {
 protected:
  CompanionSpeechTest() {
    // No sound server to reach, whatever the machine running the tests has.
    setenv("PULSE_SERVER", "unix:/nonexistent/wordkit-test-pulse", 1);
  }
  void FireWordTimer() {
    QTimer& timer = WordTimer(*app->bubbleWindow());
    QTimerEvent expiry(timer.timerId());
    QCoreApplication::sendEvent(&timer, &expiry);
  }
  const std::vector<std::u16string> kNoSound{ToU16(SpeechPlayer::kNoAudioMessage)};
};

TEST_F(CompanionSpeechTest, TheNewSwitchesStartOffAndComeFromTheProfile) {
  EXPECT_EQ(Start().Settings().speakEachWord, 0);
  EXPECT_EQ(app->Settings().showHanja, 0);
  app.reset();
  profile.Set("Talk", "SpeakEachWord", 1);
  profile.Set("Talk", "ShowHanja", 1);
  EXPECT_EQ(Start().Settings().speakEachWord, 1);
  EXPECT_EQ(app->Settings().showHanja, 1);
}

TEST_F(CompanionSpeechTest, SpaceOnTheCharacterSpeaksAndAMissingDeviceIsToldOnce) {
  CFlashpalApp& companion = Start();
  prompts.Forget();
  QTest::keyClick(companion.CharacterWindow(), Qt::Key_Space);
  EXPECT_TRUE(test_support::WaitUntil([&] { return prompts.Messages() == kNoSound; }, 10000));
  // Once the player has tried the next word too, and what it said of it has come in.
  companion.OnCommand(command::kSpeakWord);
  const auto* player = companion.findChild<SpeechPlayer*>();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(test_support::AfterItsThreadsTurn(*player));
  EXPECT_EQ(prompts.Messages(), kNoSound);
  EXPECT_FALSE(companion.QuitRequest());
  EXPECT_EQ(CurrentWord(), u"一");  // speaking steps no word
}

TEST_F(CompanionSpeechTest, EachWordTheTimerBringsIsSpokenOnlyWhenAsked) {
  CFlashpalApp& companion = Start();
  prompts.Forget();
  FireWordTimer();
  EXPECT_EQ(companion.findChild<SpeechPlayer*>(), nullptr) << "a word went to the voice";
  companion.OnCommand(command::kSpeakEachWord);
  FireWordTimer();
  EXPECT_TRUE(test_support::WaitUntil([&] { return prompts.Messages() == kNoSound; }, 10000));
}

TEST_F(CompanionSpeechTest, WithoutABubbleThereIsNothingToSpeak) {
  CFlashpalApp& companion = Start();
  companion.OnCommand(command::kHideBubble);
  prompts.Forget();
  companion.OnCommand(command::kSpeakWord);
  EXPECT_EQ(companion.findChild<SpeechPlayer*>(), nullptr) << "a word went to the voice";
  EXPECT_TRUE(prompts.Events().empty());
}

}  // namespace
}  // namespace wordkit
