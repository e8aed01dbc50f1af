#include "ui/web_browser.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include "core/dictionary_address.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/qt_test_support.h"
#include "ui/explorer.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

using test_support::LoopbackHttpServer;
using test_support::WaitUntil;

class DictionaryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { UseDictionaryAt(server_.BaseUrl()); }
  void TearDown() override {
    delete browser_;
    qunsetenv(kDictionaryBaseVariable);
  }

  static void UseDictionaryAt(const QString& base) {
    qputenv(kDictionaryBaseVariable, base.toUtf8());
  }

  CWebBrowser& Open(CWebBrowser::CloseButton closeButton) {
    browser_ = CWebBrowser::OpenDictionary(&owner_, closeButton);
    return *browser_;
  }

  bool WaitForRequests(qsizetype count) {
    return WaitUntil([&] { return server_.Targets().size() >= count; });
  }

  LoopbackHttpServer server_;
  QWidget owner_;
  QPointer<CWebBrowser> browser_;
};

TEST_F(DictionaryWindowTest, OpensOnTheStartPageAtItsSize) {
  CWebBrowser& browser = Open(CWebBrowser::CloseButton::DestroysWindow);
  EXPECT_TRUE(browser.isVisible());
  EXPECT_EQ(browser.windowTitle(), QStringLiteral("Naver 사전"));
  EXPECT_EQ(browser.CloseButtonWidget().text(), QStringLiteral("네이버 사전 닫기"));
  EXPECT_EQ(browser.parentWidget(), &owner_);
  ASSERT_TRUE(WaitForRequests(1));
  EXPECT_EQ(server_.Targets(), QStringList{"/small.naver?where=index"});
  EXPECT_EQ(browser.Explorer().size(), QSize(430, 555));
  EXPECT_TRUE(browser.rect().contains(browser.CloseButtonWidget().geometry()));
}

TEST_F(DictionaryWindowTest, ALookUpArrivesAsOneQueryValue) {
  CWebBrowser& browser = Open(CWebBrowser::CloseButton::HidesWindow);
  ASSERT_TRUE(WaitForRequests(1));
  struct Case {
    std::u16string_view word;
    QString target;
  };
  const Case cases[] = {
      {u"食べる", "/small.naver?query=%E9%A3%9F%E3%81%B9%E3%82%8B"},
      {u"a&b#c", "/small.naver?query=a%26b%23c"},
  };
  for (const Case& c : cases) {
    const qsizetype before = server_.Targets().size();
    browser.Navigate(QString::fromStdString(DictionaryLookupAddress(DictionaryBaseUrl(), c.word)));
    ASSERT_TRUE(WaitForRequests(before + 1));
    const QString target = server_.Targets().last();
    EXPECT_EQ(target, c.target);
    const QUrlQuery query(QUrl(target).query());
    EXPECT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItemValue("query", QUrl::FullyDecoded), ToQString(c.word));
  }
}

TEST_F(DictionaryWindowTest, AnUnreachableServiceIsToldPlainly) {
  const QString base = LoopbackHttpServer::UnreachableBaseUrl();
  UseDictionaryAt(base);
  CWebBrowser& browser = Open(CWebBrowser::CloseButton::DestroysWindow);
  ASSERT_TRUE(WaitUntil([&] { return !browser.Explorer().UnreachableMessage().isEmpty(); }));
  const QString message = browser.Explorer().UnreachableMessage();
  EXPECT_TRUE(message.startsWith(QStringLiteral("네이버 사전에 연결할 수 없습니다.")));
  EXPECT_TRUE(message.contains(base + "/small.naver?where=index"));
}

TEST_F(DictionaryWindowTest, EnterAndEscapeLeaveTheWindowOpen) {
  CWebBrowser& browser = Open(CWebBrowser::CloseButton::DestroysWindow);
  ASSERT_TRUE(WaitForRequests(1));
  QSignalSpy closing(&browser, &CWebBrowser::closeButtonPressed);
  QWidget* page = browser.Explorer().WebView()->focusProxy();
  for (QWidget* target : {static_cast<QWidget*>(&browser.CloseButtonWidget()), page}) {
    if (target == nullptr) {
      continue;
    }
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      QTest::keyClick(target, key);
    }
  }
  QTest::qWait(50);
  ASSERT_FALSE(browser_.isNull());
  EXPECT_TRUE(browser.isVisible());
  EXPECT_EQ(closing.count(), 0);
}

TEST_F(DictionaryWindowTest, TheEditorsCloseButtonDestroysTheWindow) {
  CWebBrowser& browser = Open(CWebBrowser::CloseButton::DestroysWindow);
  QSignalSpy closing(&browser, &CWebBrowser::closeButtonPressed);
  browser.CloseButtonWidget().click();
  EXPECT_EQ(closing.count(), 1);
  EXPECT_TRUE(WaitUntil([&] { return browser_.isNull(); }));
}

TEST_F(DictionaryWindowTest, TheCompanionsCloseButtonOnlyHidesTheWindow) {
  CWebBrowser& browser = Open(CWebBrowser::CloseButton::HidesWindow);
  QSignalSpy closing(&browser, &CWebBrowser::closeButtonPressed);
  browser.CloseButtonWidget().click();
  QTest::qWait(50);
  EXPECT_EQ(closing.count(), 1);
  ASSERT_FALSE(browser_.isNull());
  EXPECT_FALSE(browser.isVisible());
  // It can still be sent to a word while hidden.
  browser.Navigate(QString::fromStdString(DictionaryLookupAddress(DictionaryBaseUrl(), u"猫")));
  EXPECT_TRUE(
      WaitUntil([&] { return server_.Targets().contains("/small.naver?query=%E7%8C%AB"); }));
}

}  // namespace
}  // namespace wordkit
