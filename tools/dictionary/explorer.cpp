// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/explorer.h"

#include <QLabel>
#include <QStackedLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace wordkit {
namespace {

// Failures that mean the service was not reached at all. A page that the service answered
// with an error is its own message and stays; a load stopped by the next one is no failure.
bool ServiceUnreachable(const QWebEngineLoadingInfo& loading) {
  switch (loading.errorDomain()) {
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
    case QWebEngineLoadingInfo::DnsErrorDomain:
    case QWebEngineLoadingInfo::CertificateErrorDomain:
      return true;
    default:
      return false;
  }
}

}  // namespace

CExplorer::CExplorer(QWidget* parent)
    : QWidget(parent),
      stack_(new QStackedLayout(this)),
      web_(new QWebEngineView),
      unreachable_(new QLabel) {
  unreachable_->setAlignment(Qt::AlignCenter);
  unreachable_->setWordWrap(true);
  unreachable_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  unreachable_->setMargin(16);
  stack_->addWidget(web_);
  stack_->addWidget(unreachable_);
  connect(web_->page(), &QWebEnginePage::loadingChanged, this, &CExplorer::OnLoadingChanged);
  connect(web_->page(), &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            if (status != QWebEnginePage::NormalTerminationStatus) {
              ShowUnreachable(QStringLiteral("사전 화면을 그리는 프로그램이 멈췄습니다."));
            }
          });
}

void CExplorer::SetWidth(int pixels) {
  setFixedWidth(pixels);
}

void CExplorer::SetHeight(int pixels) {
  setFixedHeight(pixels);
}

void CExplorer::Navigate(const QString& address) {
  requested_ = QUrl(address);
  stack_->setCurrentWidget(web_);
  web_->load(requested_);
}

QString CExplorer::UnreachableMessage() const {
  return stack_->currentWidget() == unreachable_ ? unreachable_->text() : QString();
}

void CExplorer::OnLoadingChanged(const QWebEngineLoadingInfo& loading) {
  if (loading.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
    emit pageShown(loading.url().toString());
    return;
  }
  if (loading.status() == QWebEngineLoadingInfo::LoadFailedStatus && ServiceUnreachable(loading) &&
      loading.url() == requested_) {
    ShowUnreachable(loading.errorString());
  }
}

void CExplorer::ShowUnreachable(const QString& reason) {
  unreachable_->setText(
      QStringLiteral("네이버 사전에 연결할 수 없습니다.\n"
                     "인터넷 연결을 확인한 뒤 사전 창을 다시 열어 주세요.\n\n%1\n(%2)")
          .arg(requested_.toString(), reason));
  stack_->setCurrentWidget(unreachable_);
  emit pageUnreachable(requested_.toString());
}

}  // namespace wordkit
