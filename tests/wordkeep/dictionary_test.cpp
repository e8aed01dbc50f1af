// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPointer>
#include <QSignalSpy>

#include "core/dictionary_address.h"
#include "tests/support/loopback_http_server.h"
#include "tests/wordkeep/editor_fixture.h"
#include "ui/dictionary_protocol.h"
#include "ui/web_browser.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/menu_dlg.h"

namespace wordkit {
namespace {

namespace protocol = dictionary_protocol;

QJsonObject Describe(CWebBrowser& window) {
  QSignalSpy described(&window, &CWebBrowser::described);
  window.RequestDescription();
  EXPECT_TRUE(test_support::WaitUntil([&] { return !described.isEmpty(); }));
  return window.Description();
}

TEST_F(EditorTest, EachPressOfTheDictionaryButtonOpensAnotherWindow) {
  test_support::LoopbackHttpServer server;
  qputenv(kDictionaryBaseVariable, server.BaseUrl().toUtf8());
  Start();
  prompts_.Forget();  // the start-up open dialog
  Press(CMenuDlg::kLowerPanelToggle);
  Press(CMenuDlg::kDictionary);
  Press(CMenuDlg::kDictionary);

  const QList<CWebBrowser*> windows = Frame().findChildren<CWebBrowser*>();
  ASSERT_EQ(windows.size(), 2);
  for (CWebBrowser* window : windows) {
    const QJsonObject seen = Describe(*window);
    EXPECT_TRUE(seen[protocol::kVisible].toBool());
    EXPECT_EQ(seen[protocol::kTitle].toString(), QStringLiteral("Naver 사전"));
    EXPECT_EQ(seen[protocol::kBrowserWidth].toInt(), 430);
    EXPECT_EQ(seen[protocol::kBrowserHeight].toInt(), 555);
  }
  ASSERT_TRUE(test_support::WaitUntil([&] { return server.Targets().size() >= 2; }));
  EXPECT_EQ(server.Targets(),
            (QStringList{"/small.naver?where=index", "/small.naver?where=index"}));

  // The close button ends its own window only.
  QPointer<CWebBrowser> first = windows[0];
  first->Press(protocol::kCloseButton);
  EXPECT_TRUE(test_support::WaitUntil([&] { return first.isNull(); }));
  EXPECT_TRUE(Describe(*windows[1])[protocol::kVisible].toBool());
  EXPECT_TRUE(prompts_.Events().empty());
  qunsetenv(kDictionaryBaseVariable);
}

}  // namespace
}  // namespace wordkit
