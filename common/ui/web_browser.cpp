// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/web_browser.h"

#include <QWidget>

#include "core/dictionary_address.h"
#include "ui/dictionary_protocol.h"

namespace wordkit {

namespace protocol = dictionary_protocol;

CWebBrowser* CWebBrowser::OpenDictionary(QWidget* owner, CloseButton closeButton, Prompts* prompts,
                                         const QList<QRect>& keepClear) {
  if (owner == nullptr) {
    return nullptr;
  }
  DictionaryHost& host = DictionaryHost::Of(*owner->window());
  if (!host.EnsureStarted(prompts)) {
    return nullptr;
  }
  auto* browser = new CWebBrowser(host, closeButton);
  host.Open(browser->window_, closeButton == CloseButton::DestroysWindow,
            QString::fromStdString(DictionaryStartAddress(DictionaryBaseUrl())), keepClear);
  return browser;
}

CWebBrowser::CWebBrowser(DictionaryHost& host, CloseButton closeButton)
    : DictionaryWindowHandle(&host),
      host_(host),
      window_(host.Register(*this)),
      closeButton_(closeButton) {}

CWebBrowser::~CWebBrowser() {
  host_.Forget(window_);
}

void CWebBrowser::Navigate(const QString& address) {
  host_.Send({{protocol::kMessage, protocol::kNavigate}, {protocol::kAddress, address}}, window_);
}

void CWebBrowser::RequestDescription() {
  host_.Send({{protocol::kMessage, protocol::kDescribe}}, window_);
}

void CWebBrowser::Press(const QString& what) {
  host_.Send({{protocol::kMessage, protocol::kPress}, {protocol::kWhat, what}}, window_);
}

void CWebBrowser::OnReport(const QJsonObject& report) {
  const QString message = report.value(protocol::kMessage).toString();
  if (message == protocol::kDescribed) {
    description_ = report;
    emit described();
  } else if (message == protocol::kShown) {
    emit pageShown(report.value(protocol::kAddress).toString());
  } else if (message == protocol::kClosed) {
    if (report.value(protocol::kBy).toString() == protocol::kCloseButton) {
      emit closeButtonPressed();
    }
    emit closedByUser();
    if (report.value(protocol::kEnded).toBool()) {
      deleteLater();
    }
  }
}

}  // namespace wordkit
