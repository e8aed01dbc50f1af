// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "flashpal/companion_dialogs.h"

class QLineEdit;

namespace wordkit {

class Prompts;

// The review order's two number dialogs, "목표 기억률" (70 to 97 %) and "하루 새 단어 수" (0 to
// 1000): one field that takes only digits, OK checks it and stays open with a message while it
// is refused; Esc and the close box cancel. The caller applies Value() after OK.
class ReviewSettingDialog : public QDialog {
  Q_OBJECT

 public:
  enum Control { kOk = 1, kValueField = 1021 };

  ReviewSettingDialog(ReviewSetting setting, int value, Prompts& prompts, QWidget* parent);

  int Value() const { return value_; }
  void accept() override;

 private:
  ReviewSetting setting_;
  Prompts& prompts_;
  QLineEdit* field_ = nullptr;
  int value_;
};

}  // namespace wordkit
