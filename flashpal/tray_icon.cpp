// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/tray_icon.h"

#include <QCursor>
#include <QSystemTrayIcon>

#include "flashpal/logic/companion_texts.h"
#include "ui/qt_text.h"

namespace wordkit {

CTrayIcon::CTrayIcon() = default;

CTrayIcon::~CTrayIcon() {
  if (icon_) {
    icon_->hide();
  }
}

void CTrayIcon::Create(const QIcon& icon) {
  icon_ = std::make_unique<QSystemTrayIcon>(icon);
  icon_->setToolTip(ToQString(kTrayTip));
  connect(icon_.get(), &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Context) {
              emit rightButtonPressed(QCursor::pos());
            } else if (reason == QSystemTrayIcon::DoubleClick) {
              emit leftDoubleClicked();
            }
          });
  icon_->show();
}

bool CTrayIcon::Shown() const {
  return icon_ && icon_->isVisible();
}

}  // namespace wordkit
