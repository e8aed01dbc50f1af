// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace wordkit {

// Swallows every press of Enter and Esc meant for any widget of one window, the web view
// included, before the widget sees it: neither key closes the window or presses a button.
// One widget may be let keep its Enter (a multi-line box, for its line breaks).
class EnterEscapeDiscarder : public QObject {
 public:
  // Watches the given window for as long as the window lives.
  explicit EnterEscapeDiscarder(QWidget* window);

  void KeepEnterFor(QWidget* widget) { enterKeeper_ = widget; }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  QWidget* window_;
  QPointer<QWidget> enterKeeper_;
};

}  // namespace wordkit
