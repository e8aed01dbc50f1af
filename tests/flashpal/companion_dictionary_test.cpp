#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "core/dictionary_address.h"
#include "flashpal/bubble_window.h"
#include "flashpal/character_window.h"
#include "flashpal/companion_commands.h"
#include "tests/flashpal/companion_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/qt_test_support.h"
#include "ui/explorer.h"
#include "ui/web_browser.h"

namespace wordkit {
namespace {

using test_support::CompanionTest;
using test_support::WaitUntil;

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
  EXPECT_TRUE(windows[0]->isVisible());
  EXPECT_EQ(windows[0]->Explorer().size(), QSize(430, 555));
  EXPECT_EQ(companion.Settings().dictionaryOpen, 1);
  EXPECT_EQ(companion.Settings().webFind, 1);
  ASSERT_TRUE(WaitUntil([&] { return server.Targets().size() == 1; }));

  dialogs.ScriptInterval(1);
  companion.OnCommand(command::kInterval);  // the next timed change comes in a second
  companion.OnCommand(command::kNextWord);  // by hand: no look-up
  ASSERT_EQ(CurrentWord(), u"二");
  QTest::qWait(200);
  EXPECT_EQ(server.Targets().size(), 1);
  ASSERT_TRUE(WaitUntil([&] { return CurrentWord() == u"三"; }, 5000));
  ASSERT_TRUE(WaitUntil([&] { return server.Targets().size() == 2; }));
  EXPECT_EQ(server.Targets(),
            (QStringList{"/small.naver?where=index", "/small.naver?query=%E4%B8%89"}));

  // The close button ends the look-ups, whatever WebFind holds.
  windows[0]->CloseButtonWidget().click();
  EXPECT_EQ(companion.Settings().dictionaryOpen, 0);
  EXPECT_FALSE(windows[0]->isVisible());
  ASSERT_TRUE(WaitUntil([&] { return CurrentWord() == u"一"; }, 5000));
  QTest::qWait(300);
  EXPECT_EQ(server.Targets().size(), 2);
  qunsetenv(kDictionaryBaseVariable);
}

}  // namespace
}  // namespace wordkit
