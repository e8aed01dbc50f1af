// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace wordkit {

// The toolbar's filter field, "찾기": what is typed narrows the list as it is typed; Esc
// empties it, and so does its clear button.
class FilterField : public QLineEdit {
  Q_OBJECT

 public:
  explicit FilterField(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace wordkit
