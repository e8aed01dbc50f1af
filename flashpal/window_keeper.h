// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace wordkit {

// Every window of the companion, its dialogs and message boxes as well as the character and the
// bubble: none has a task-bar button, none is left iconified. Nothing on a panel would bring a
// companion window back, so when the window manager iconifies one (a dialog's minimise box,
// which some window managers give every window, takes the character and the bubble along)
// each of them is shown again at once.
class CompanionWindowKeeper : public QObject {
 public:
  // Watches every window of the application from now on.
  explicit CompanionWindowKeeper(QObject* parent = nullptr);
  ~CompanionWindowKeeper() override;

  // Every companion window on show that is iconified comes back, owners before the windows
  // they own.
  static void BringBack();
  // Whether the keeper looks after the window: a top-level window that the window manager
  // manages (not a menu, a tooltip or the notification-area icon).
  static bool Kept(const QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BringBackSoon();

  bool bringingBack_ = false;
};

}  // namespace wordkit
