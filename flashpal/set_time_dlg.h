// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;

namespace wordkit {

class Prompts;

// The word interval dialog: whole seconds, 1 to 60, in a field that takes only digits from the
// keyboard. OK checks the field and stays open with a message while it is refused; Esc and the
// close box cancel. The caller applies Seconds() after OK.
class CSetTimeDialog : public QDialog {
  Q_OBJECT

 public:
  // Control ids, also the object names of the controls.
  enum Control { kOk = 1, kSecondsField = 1011 };

  CSetTimeDialog(int seconds, Prompts& prompts, QWidget* parent);

  // The seconds confirmed with OK; before that, the ones the dialog opened with.
  int Seconds() const { return seconds_; }

  void accept() override;

 private:
  Prompts& prompts_;
  QLineEdit* field_ = nullptr;
  int seconds_;
};

}  // namespace wordkit
