// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/dictionary_address.h"
#include "flashpal/bubble_window.h"
#include "flashpal/character_window.h"
#include "flashpal/companion_commands.h"
#include "tests/flashpal/companion_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/qt_test_support.h"
#include "ui/dictionary_protocol.h"
#include "ui/web_browser.h"

namespace wordkit {
namespace {

namespace protocol = dictionary_protocol;
using test_support::CompanionTest;
using test_support::WaitUntil;

// The window as the dictionary helper shows it to the user.
QJsonObject Describe(CWebBrowser& window) {
  QSignalSpy described(&window, &CWebBrowser::described);
  window.RequestDescription();
  EXPECT_TRUE(WaitUntil([&] { return !described.isEmpty(); }));
  return window.Description();
}

// Only the timed word changes look the word up, and only while a dictionary window is open.
TEST_F(CompanionTest, DictionaryFollowsOnlyTheTimedWordChanges) {
  test_support::LoopbackHttpServer server;
  qputenv(kDictionaryBaseVariable, server.BaseUrl().toUtf8());
  dictionaryBase = server.BaseUrl().toStdString();
  profile.Set("Talk", "Time", 60000);  // no timed change until the interval is set below
  CFlashpalApp& companion = Start();
  CFlashpalDlg& character = *companion.CharacterWindow();
  EXPECT_TRUE(character.findChildren<CWebBrowser*>().empty());  // no web engine until asked

  profile.Set("Talk", "WebFind", 1);  // read again as the window is made
  companion.OnCommand(command::kOpenDictionary);
  const QList<CWebBrowser*> windows = character.findChildren<CWebBrowser*>();
  ASSERT_EQ(windows.size(), 1);
  const QJsonObject shown = Describe(*windows[0]);
  EXPECT_TRUE(shown[protocol::kVisible].toBool());
  EXPECT_EQ(shown[protocol::kBrowserWidth].toInt(), 430);
  EXPECT_EQ(shown[protocol::kBrowserHeight].toInt(), 555);
  EXPECT_EQ(companion.Settings().dictionaryOpen, 1);
  EXPECT_EQ(companion.Settings().webFind, 1);
  ASSERT_TRUE(WaitUntil([&] { return server.Targets().size() == 1; }));

  dialogs.ScriptInterval(1);
  companion.OnCommand(command::kInterval);  // the next timed change comes in a second
  companion.OnCommand(command::kNextWord);  // by hand: no look-up
  ASSERT_EQ(CurrentWord(), u"二");
  // The helper answers in turn: a look-up of 二 would have been sent to the server before.
  Describe(*windows[0]);
  ASSERT_TRUE(WaitUntil([&] { return CurrentWord() == u"三"; }));
  // The look-up of 三 comes a second after that of 二 would have.
  ASSERT_TRUE(WaitUntil([&] { return server.Targets().size() >= 2; }));
  EXPECT_EQ(server.Targets(),
            (QStringList{"/small.naver?where=index", "/small.naver?query=%E4%B8%89"}));

  // The close button ends the look-ups, whatever WebFind holds.
  windows[0]->Press(protocol::kCloseButton);
  EXPECT_TRUE(WaitUntil([&] { return companion.Settings().dictionaryOpen == 0; }));
  EXPECT_FALSE(Describe(*windows[0])[protocol::kVisible].toBool());
  // Two more timed changes, the first a second before the helper answers after the second.
  ASSERT_TRUE(WaitUntil([&] { return CurrentWord() == u"一"; }));
  ASSERT_TRUE(WaitUntil([&] { return CurrentWord() == u"二"; }));
  Describe(*windows[0]);
  EXPECT_EQ(server.Targets().size(), 2);
  qunsetenv(kDictionaryBaseVariable);
}

}  // namespace
}  // namespace wordkit
