// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

namespace wordkit {

// The About box: the companion and its maker, OK ("확인", ends with 1) and a button captioned
// with the kit's web address (ends with 2). Esc and the close box end it with 2 as well.
class CompanionAboutBox : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kOk = 1;
  static constexpr int kWebAddress = 2;

  CompanionAboutBox(const QString& webAddress, QWidget* parent);

  void reject() override;
};

}  // namespace wordkit
