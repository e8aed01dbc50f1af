#include <QPointer>
#include <QPushButton>

#include "core/dictionary_address.h"
#include "tests/support/loopback_http_server.h"
#include "tests/wordkeep/editor_fixture.h"
#include "ui/explorer.h"
#include "ui/web_browser.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

TEST_F(EditorTest, EachPressOfTheDictionaryButtonOpensAnotherWindow) {
  test_support::LoopbackHttpServer server;
  qputenv(kDictionaryBaseVariable, server.BaseUrl().toUtf8());
  Start();
  Press(CMenuDlg::kLowerPanelToggle);
  Press(CMenuDlg::kDictionary);
  Press(CMenuDlg::kDictionary);

  const QList<CWebBrowser*> windows = Frame().findChildren<CWebBrowser*>();
  ASSERT_EQ(windows.size(), 2);
  for (CWebBrowser* window : windows) {
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Naver 사전"));
    EXPECT_EQ(window->Explorer().size(), QSize(430, 555));
  }
  ASSERT_TRUE(test_support::WaitUntil([&] { return server.Targets().size() >= 2; }));
  EXPECT_EQ(server.Targets(),
            (QStringList{"/small.naver?where=index", "/small.naver?where=index"}));

  // The close button ends its own window only.
  QPointer<CWebBrowser> first = windows[0];
  first->CloseButtonWidget().click();
  EXPECT_TRUE(test_support::WaitUntil([&] { return first.isNull(); }));
  EXPECT_TRUE(windows[1]->isVisible());
  qunsetenv(kDictionaryBaseVariable);
}

}  // namespace
}  // namespace wordkit
