#include "ui/web_browser.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dictionary_address.h"
#include "ui/enter_escape_discarder.h"
#include "ui/explorer.h"

namespace wordkit {
namespace {

// Where a window that belongs to the owner first appears: the top-left corner of the owner's
// working area, below its menu.
QPoint OwnerOrigin(const QWidget& owner) {
  QPoint origin = owner.mapToGlobal(QPoint(0, 0));
  if (const auto* frame = qobject_cast<const QMainWindow*>(&owner)) {
    if (frame->menuWidget() != nullptr && frame->menuWidget()->isVisible()) {
      origin.ry() += frame->menuWidget()->height();
    }
  }
  return origin;
}

}  // namespace

CWebBrowser::CWebBrowser(QWidget* owner, CloseButton closeButton)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      closeButton_(closeButton),
      explorer_(new CExplorer),
      close_(new QPushButton(kCloseText)) {
  setWindowTitle(kCaption);
  if (closeButton_ == CloseButton::DestroysWindow) {
    // A closed dictionary window of the editor is never shown again, so it goes with its
    // web engine page instead of lingering hidden.
    setAttribute(Qt::WA_DeleteOnClose);
  }
  explorer_->setObjectName(QStringLiteral("explorer"));
  close_->setObjectName(QStringLiteral("closeButton"));
  close_->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size window around the browser
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(2);
  layout->addWidget(explorer_);
  layout->addWidget(close_);
  connect(close_, &QPushButton::clicked, this, &CWebBrowser::OnCloseButton);
  new EnterEscapeDiscarder(this);
}

CWebBrowser* CWebBrowser::OpenDictionary(QWidget* owner, CloseButton closeButton) {
  auto* browser = new CWebBrowser(owner, closeButton);
  if (owner != nullptr && owner->isVisible()) {
    browser->move(OwnerOrigin(*owner));
  }
  browser->show();
  browser->Explorer().SetWidth(kBrowserWidth);
  browser->Explorer().SetHeight(kBrowserHeight);
  browser->Navigate(QString::fromStdString(DictionaryStartAddress(DictionaryBaseUrl())));
  return browser;
}

void CWebBrowser::Navigate(const QString& address) {
  explorer_->Navigate(address);
}

void CWebBrowser::OnCloseButton() {
  emit closeButtonPressed();
  if (closeButton_ == CloseButton::DestroysWindow) {
    close();
  } else {
    accept();
  }
}

}  // namespace wordkit
