// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/review_setting_dlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "flashpal/logic/review_dialogs.h"
#include "seams/prompts.h"
#include "ui/dialog_template.h"
#include "ui/dialog_units.h"
#include "ui/iconify_refusal.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

using Kind = ControlKind;

// The layouts in dialog units, in tab order: the interval dialog's, with their own words.
constexpr TemplateControl kRetentionTemplate[] = {
    {ReviewSettingDialog::kOk, Kind::DefaultButton, u"확인", 99, 28, 50, 14},
    {0, Kind::Label, u"복습할 때 단어를 떠올릴 확률의 목표입니다.", 7, 8, 145, 8},
    {0, Kind::Label, u"70~97% 까지로 설정해주세요", 7, 17, 121, 8},
    {ReviewSettingDialog::kValueField, Kind::DigitEdit, u"", 7, 29, 36, 12},
    {0, Kind::Label, u"%", 48, 32, 12, 9},
};
constexpr TemplateControl kNewWordsTemplate[] = {
    {ReviewSettingDialog::kOk, Kind::DefaultButton, u"확인", 99, 28, 50, 14},
    {0, Kind::Label, u"복습 순서에서 하루에 새로 나올 단어 수입니다.", 7, 8, 145, 8},
    {0, Kind::Label, u"0~1000개 까지로 설정해주세요", 7, 17, 121, 8},
    {ReviewSettingDialog::kValueField, Kind::DigitEdit, u"", 7, 29, 36, 12},
    {0, Kind::Label, u"개", 48, 32, 12, 9},
};
constexpr int kDialogWidth = 155;
constexpr int kDialogHeight = 49;

}  // namespace

ReviewSettingDialog::ReviewSettingDialog(ReviewSetting setting, int value, Prompts& prompts,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      setting_(setting),
      prompts_(prompts),
      value_(value) {
  const bool retention = setting == ReviewSetting::Retention;
  setWindowTitle(retention ? QStringLiteral("목표 기억률") : QStringLiteral("하루 새 단어 수"));
  const DialogUnits units(font());
  if (retention) {
    BuildFromTemplate(*this, kRetentionTemplate, units);
  } else {
    BuildFromTemplate(*this, kNewWordsTemplate, units);
  }
  setFixedSize(units.X(kDialogWidth), units.Y(kDialogHeight));
  field_ = findChild<QLineEdit*>(QString::number(kValueField));
  field_->setText(QString::number(value));
  connect(findChild<QPushButton*>(QString::number(kOk)), &QPushButton::clicked, this,
          &ReviewSettingDialog::accept);
  field_->setFocus();
  field_->selectAll();
  RefuseIconify(*this);
}

void ReviewSettingDialog::accept() {
  const std::u16string text = ToU16(field_->text());
  const IntegerEntry entry =
      setting_ == ReviewSetting::Retention ? CheckRetentionEntry(text) : CheckNewWordsEntry(text);
  if (!entry.value) {
    prompts_.ShowMessage(entry.message);
    field_->setFocus();
    field_->selectAll();
    return;
  }
  value_ = *entry.value;
  QDialog::accept();
}

}  // namespace wordkit
