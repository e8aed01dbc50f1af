// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>

#include <memory>

class QIcon;
class QSystemTrayIcon;

namespace wordkit {

// The companion's icon in the desktop's notification area, with the tip "일어 한자 학습". It
// reports the mouse on it; the application decides what follows. The icon leaves the
// notification area when this object goes.
class CTrayIcon : public QObject {
  Q_OBJECT

 public:
  CTrayIcon();
  ~CTrayIcon() override;

  // Adds the icon; the caller knows that the desktop has a notification area.
  void Create(const QIcon& icon);
  bool Shown() const;
  QSystemTrayIcon* Icon() const { return icon_.get(); }

 signals:
  void rightButtonPressed(QPoint mouse);
  void leftDoubleClicked();

 private:
  std::unique_ptr<QSystemTrayIcon> icon_;
};

}  // namespace wordkit
