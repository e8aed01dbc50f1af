// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/set_time_dlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "flashpal/logic/interval_dialog.h"
#include "seams/prompts.h"
#include "ui/dialog_template.h"
#include "ui/dialog_units.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

using Kind = ControlKind;

// The dialog's layout in dialog units, in tab order.
constexpr TemplateControl kTemplate[] = {
    {CSetTimeDialog::kOk, Kind::DefaultButton, u"확인", 79, 28, 50, 14},
    {0, Kind::Label, u"한문 바꿔주는 시간을 설정합니다.", 7, 8, 121, 8},
    {0, Kind::Label, u"1~60초 까지로 설정해주세요", 7, 17, 102, 8},
    {CSetTimeDialog::kSecondsField, Kind::DigitEdit, u"", 7, 29, 36, 12},
    {0, Kind::Label, u"초", 48, 32, 12, 9},
};
constexpr int kDialogWidth = 135;
constexpr int kDialogHeight = 49;

}  // namespace

CSetTimeDialog::CSetTimeDialog(int seconds, Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      prompts_(prompts),
      seconds_(seconds) {
  setWindowTitle(QStringLiteral("시간 설정 박스"));
  const DialogUnits units(font());
  BuildFromTemplate(*this, kTemplate, units);
  setFixedSize(units.X(kDialogWidth), units.Y(kDialogHeight));
  field_ = findChild<QLineEdit*>(QString::number(kSecondsField));
  field_->setText(QString::number(seconds));
  connect(findChild<QPushButton*>(QString::number(kOk)), &QPushButton::clicked, this,
          &CSetTimeDialog::accept);
  // The user comes to type a number: the field has the focus, its text selected.
  field_->setFocus();
  field_->selectAll();
}

void CSetTimeDialog::accept() {
  const IntegerEntry entry = CheckIntervalEntry(ToU16(field_->text()));
  if (!entry.value) {
    prompts_.ShowMessage(entry.message);
    field_->setFocus();
    field_->selectAll();
    return;
  }
  seconds_ = *entry.value;
  QDialog::accept();
}

}  // namespace wordkit
