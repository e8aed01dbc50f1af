// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/set_screen_dlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/placement.h"
#include "flashpal/logic/placement_dialog.h"
#include "seams/profile_store.h"
#include "seams/prompts.h"
#include "ui/dialog_template.h"
#include "ui/dialog_units.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

using Kind = ControlKind;

constexpr int Id(PlacementChoice choice) {
  return static_cast<int>(choice);
}

// The dialog's layout in dialog units, in tab order.
constexpr TemplateControl kTemplate[] = {
    {CSetScreen::kOk, Kind::DefaultButton, u"OK", 7, 145, 165, 14},
    {Id(PlacementChoice::TopLeft), Kind::Radio, u"화면 좌측 상단", 14, 19, 65, 8},
    {Id(PlacementChoice::TopRight), Kind::Radio, u"화면 우측 상단", 102, 19, 65, 8},
    {Id(PlacementChoice::BottomLeft), Kind::Radio, u"화면 좌측 하단", 14, 68, 65, 8},
    {Id(PlacementChoice::BottomRight), Kind::Radio, u"화면 우측 하단", 102, 69, 65, 8},
    {0, Kind::Group, u"화면 상 위치", 8, 7, 164, 101},
    {Id(PlacementChoice::Centre), Kind::Radio, u"화면 정 중앙", 58, 41, 70, 12},
    {Id(PlacementChoice::Random), Kind::Radio, u"렌덤위치", 14, 92, 44, 8},
    {Id(PlacementChoice::BesideCharacter), Kind::Radio, u"케릭창 옆에", 102, 92, 58, 8},
    {0, Kind::Label, u"----------------------------------------------------------", 13, 80, 153, 8},
    {0, Kind::Group, u"투명도 설정", 8, 111, 163, 33},
    {0, Kind::Label, u"창의 투명도 설정 (0~255)", 14, 126, 91, 8},
    {CSetScreen::kTransparencyField, Kind::Edit, u"", 111, 124, 52, 12},
};
constexpr int kDialogWidth = 179;
constexpr int kDialogHeight = 166;

}  // namespace

CSetScreen::CSetScreen(CompanionSettings& settings, ProfileStore& profile, Prompts& prompts,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(settings),
      profile_(profile),
      prompts_(prompts) {
  setWindowTitle(QStringLiteral("단어창, 화면내 위치 및 투명도 설정"));
  const DialogUnits units(font());
  BuildFromTemplate(*this, kTemplate, units);
  setFixedSize(units.X(kDialogWidth), units.Y(kDialogHeight));
  field_ = findChild<QLineEdit*>(QString::number(kTransparencyField));
  field_->setText(QString::number(settings.alpha));
  connect(findChild<QPushButton*>(QString::number(kOk)), &QPushButton::clicked, this,
          &CSetScreen::accept);
}

int CSetScreen::CheckedPlace() const {
  for (const TemplateControl& control : kTemplate) {
    if (control.kind != Kind::Radio) {
      continue;
    }
    auto* place = findChild<QRadioButton*>(QString::number(control.id));
    if (place->isChecked()) {
      return control.id;
    }
  }
  return Id(PlacementChoice::None);
}

void CSetScreen::accept() {
  const DialogConfirmation confirmation = ConfirmPlacementDialog(
      settings_, profile_, ToU16(field_->text()), static_cast<PlacementChoice>(CheckedPlace()));
  if (!confirmation.accepted) {
    prompts_.ShowMessage(confirmation.message);
    field_->setFocus();
    field_->selectAll();
    return;
  }
  QDialog::accept();
}

}  // namespace wordkit
