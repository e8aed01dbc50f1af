// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/web_browser.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

#include <gtest/gtest.h>
#include <signal.h>

#include "core/dictionary_address.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/qt_test_support.h"
#include "tests/support/scripted_prompts.h"
#include "ui/dictionary_host.h"
#include "ui/dictionary_protocol.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

namespace protocol = dictionary_protocol;
using test_support::LoopbackHttpServer;
using test_support::WaitUntil;

// A process that has ended: gone, or a zombie that nobody has reaped yet.
bool ProcessEnded(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) {
    return true;
  }
  const QByteArray line = stat.readAll();
  const qsizetype state = line.lastIndexOf(')') + 2;
  return state < line.size() && line[state] == 'Z';
}

class DictionaryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { UseDictionaryAt(server_.BaseUrl()); }
  void TearDown() override { qunsetenv(kDictionaryBaseVariable); }

  static void UseDictionaryAt(const QString& base) {
    qputenv(kDictionaryBaseVariable, base.toUtf8());
  }

  CWebBrowser& Open(CWebBrowser::CloseButton closeButton) {
    browser_ = CWebBrowser::OpenDictionary(&owner_, closeButton, &prompts_);
    EXPECT_FALSE(browser_.isNull());
    return *browser_;
  }

  bool WaitForRequests(qsizetype count) {
    return WaitUntil([&] { return server_.Targets().size() >= count; });
  }

  // The window as the helper shows it to the user.
  static QJsonObject Describe(CWebBrowser& browser) {
    QSignalSpy described(&browser, &CWebBrowser::described);
    browser.RequestDescription();
    EXPECT_TRUE(WaitUntil([&] { return !described.isEmpty(); }));
    return browser.Description();
  }

  qint64 HelperProcessId() { return DictionaryHost::Of(owner_).HelperProcessId(); }

  LoopbackHttpServer server_;
  test_support::ScriptedPrompts prompts_;
  QWidget owner_;
  QPointer<CWebBrowser> browser_;
};

TEST_F(DictionaryWindowTest, OpensOnTheStartPageAtItsSize) {
  CWebBrowser& browser = Open(CWebBrowser::CloseButton::DestroysWindow);
  QSignalSpy shown(&browser, &CWebBrowser::pageShown);
  ASSERT_TRUE(WaitForRequests(1));
  EXPECT_EQ(server_.Targets(), QStringList{"/small.naver?where=index"});
  ASSERT_TRUE(WaitUntil([&] { return !shown.isEmpty(); }));
  EXPECT_EQ(shown.first().first().toString(), server_.BaseUrl() + "/small.naver?where=index");

  const QJsonObject window = Describe(browser);
  EXPECT_TRUE(window[protocol::kVisible].toBool());
  EXPECT_EQ(window[protocol::kTitle].toString(), QStringLiteral("Naver 사전"));
  EXPECT_EQ(window[protocol::kCloseText].toString(), QStringLiteral("네이버 사전 닫기"));
  EXPECT_EQ(window[protocol::kBrowserWidth].toInt(), 430);
  EXPECT_EQ(window[protocol::kBrowserHeight].toInt(), 555);
  EXPECT_TRUE(window[protocol::kButtonInside].toBool());
  EXPECT_EQ(window[protocol::kUnreachable].toString(), "");
  EXPECT_TRUE(prompts_.Events().empty());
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
  QString message;
  ASSERT_TRUE(WaitUntil([&] {
    message = Describe(browser)[protocol::kUnreachable].toString();
    return !message.isEmpty();
  }));
  EXPECT_TRUE(message.startsWith(QStringLiteral("네이버 사전에 연결할 수 없습니다.")));
  EXPECT_TRUE(message.contains(base + "/small.naver?where=index"));
}

TEST_F(DictionaryWindowTest, EnterAndEscapeLeaveTheWindowOpen) {
  CWebBrowser& browser = Open(CWebBrowser::CloseButton::DestroysWindow);
  ASSERT_TRUE(WaitForRequests(1));
  QSignalSpy closing(&browser, &CWebBrowser::closeButtonPressed);
  browser.Press(protocol::kEnterAndEscape);  // at the close button, then at the page
  EXPECT_TRUE(Describe(browser)[protocol::kVisible].toBool());
  ASSERT_FALSE(browser_.isNull());
  EXPECT_EQ(closing.count(), 0);
}

TEST_F(DictionaryWindowTest, CloseButtonAndCloseBoxInEitherMode) {
  struct Case {
    CWebBrowser::CloseButton mode;
    QString press;
    bool toldOwner;  // closeButtonPressed
    bool ends;       // the window and its handle go; otherwise it is only hidden
  };
  const Case cases[] = {
      {CWebBrowser::CloseButton::DestroysWindow, protocol::kCloseButton, true, true},
      {CWebBrowser::CloseButton::DestroysWindow, protocol::kCloseBox, false, true},
      {CWebBrowser::CloseButton::HidesWindow, protocol::kCloseButton, true, false},
      {CWebBrowser::CloseButton::HidesWindow, protocol::kCloseBox, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press.toStdString() + (c.ends ? ", editor" : ", companion"));
    const qsizetype earlier = server_.Targets().size();
    CWebBrowser& browser = Open(c.mode);
    ASSERT_TRUE(WaitForRequests(earlier + 1));  // its start page
    ASSERT_TRUE(Describe(browser)[protocol::kVisible].toBool());
    QSignalSpy closing(&browser, &CWebBrowser::closeButtonPressed);
    browser.Press(c.press);
    if (c.ends) {
      EXPECT_TRUE(WaitUntil([&] { return browser_.isNull(); }));
      EXPECT_EQ(closing.count(), c.toldOwner ? 1 : 0);
      continue;
    }
    EXPECT_FALSE(Describe(browser)[protocol::kVisible].toBool());
    EXPECT_EQ(closing.count(), c.toldOwner ? 1 : 0);
    // It can still be sent to a word while hidden.
    const qsizetype before = server_.Targets().size();
    browser.Navigate(QString::fromStdString(DictionaryLookupAddress(DictionaryBaseUrl(), u"猫")));
    ASSERT_TRUE(WaitForRequests(before + 1));
    EXPECT_EQ(server_.Targets().last(), "/small.naver?query=%E7%8C%AB");
    delete browser_;
  }
}

TEST_F(DictionaryWindowTest, AnOwnerOutlivesAKilledHelperAndStartsANewOne) {
  Open(CWebBrowser::CloseButton::HidesWindow);
  QPointer<CWebBrowser> second =
      CWebBrowser::OpenDictionary(&owner_, CWebBrowser::CloseButton::DestroysWindow, &prompts_);
  ASSERT_TRUE(WaitForRequests(2));
  const qint64 helper = HelperProcessId();
  ASSERT_NE(helper, 0);

  ASSERT_EQ(::kill(static_cast<pid_t>(helper), SIGKILL), 0);
  // Both handles go, so nothing reaches a window that is gone; the user is told once.
  EXPECT_TRUE(WaitUntil([&] { return browser_.isNull() && second.isNull(); }));
  ASSERT_TRUE(WaitUntil([&] { return !prompts_.Messages().empty(); }));
  EXPECT_TRUE(ToQString(prompts_.Messages()[0])
                  .startsWith(QStringLiteral("사전 창을 보여 주던 프로그램이 멈춰")));

  CWebBrowser& again = Open(CWebBrowser::CloseButton::DestroysWindow);
  ASSERT_TRUE(WaitForRequests(3));
  EXPECT_NE(HelperProcessId(), helper);
  EXPECT_TRUE(Describe(again)[protocol::kVisible].toBool());
  // Whatever the killed helper left has come in long before a new one answers.
  EXPECT_EQ(prompts_.Messages().size(), 1u);
  EXPECT_EQ(prompts_.Messages().size(), 1u);
}

TEST_F(DictionaryWindowTest, TheHelperEndsWithAKilledOwner) {
  QProcess owner;
  owner.setProgram(QStringLiteral(WORDKIT_DICTIONARY_OWNER));
  owner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  owner.start();
  ASSERT_TRUE(owner.waitForStarted());
  ASSERT_TRUE(WaitUntil([&] { return owner.canReadLine(); }));
  const QByteArray line = owner.readLine().trimmed();
  ASSERT_TRUE(line.startsWith("helper ")) << line.toStdString();
  const qint64 helper = line.mid(7).toLongLong();
  ASSERT_FALSE(ProcessEnded(helper));

  owner.kill();  // SIGKILL: the owner cannot say goodbye
  ASSERT_TRUE(owner.waitForFinished());
  EXPECT_TRUE(WaitUntil([&] { return ProcessEnded(helper); }));
}

// A request line without end, or far longer than any request, is dropped with one error report
// for each, and the helper goes on reading.
TEST(DictionaryHelperInput, AnOverlongLineIsDroppedWithOneErrorReport) {
  QProcess helper;
  helper.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/wordkit-dictionary"));
  helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  helper.start();
  ASSERT_TRUE(helper.waitForStarted());
  const QByteArray chunk(1 << 16, 'x');
  for (qsizetype written = 0; written <= protocol::kLongestRequestLine; written += chunk.size()) {
    helper.write(chunk);
    ASSERT_TRUE(helper.waitForBytesWritten(30000));
  }
  helper.write("\n{\"message\":\"describe\",\"window\":1}\n");
  helper.write(QByteArray(protocol::kLongestRequestLine + 1, 'y') + "\n");
  helper.closeWriteChannel();
  ASSERT_TRUE(helper.waitForFinished(60000));
  const QList<QByteArray> reports = helper.readAllStandardOutput().split('\n');
  const QByteArray error = protocol::EncodeLine(
      {{protocol::kMessage, protocol::kError}, {protocol::kReason, protocol::kLineTooLong}});
  EXPECT_EQ(reports, (QList<QByteArray>{error.trimmed(), error.trimmed(), ""}));
}

}  // namespace
}  // namespace wordkit
