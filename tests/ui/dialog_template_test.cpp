// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

#include "ui/dialog_template.h"
#include "ui/dialog_units.h"

namespace wordkit {
namespace {

using Kind = ControlKind;

constexpr TemplateControl kTable[] = {
    {1, Kind::DefaultButton, u"확인", 80, 60, 50, 14},
    {0, Kind::Label, u"이름", 7, 8, 30, 8},
    {10, Kind::Edit, u"", 40, 7, 90, 12},
    {0, Kind::Group, u"위치", 5, 22, 130, 34},
    {20, Kind::Radio, u"왼쪽", 12, 34, 50, 10},
    {21, Kind::Radio, u"오른쪽", 70, 34, 50, 10},
    {2, Kind::Button, u"닫기", 20, 60, 50, 14},
};

TEST(DialogTemplate, PlacesTheControlsInDialogUnitsNamedByTheirIds) {
  QDialog dialog;
  const DialogUnits units(dialog.font());
  const QList<QWidget*> widgets = BuildFromTemplate(dialog, kTable, units);

  ASSERT_EQ(widgets.size(), static_cast<qsizetype>(std::size(kTable)));
  for (qsizetype i = 0; i < widgets.size(); ++i) {
    const TemplateControl& row = kTable[static_cast<std::size_t>(i)];
    EXPECT_EQ(widgets[i]->geometry(), units.Rect(row.x, row.y, row.width, row.height));
    EXPECT_EQ(widgets[i]->objectName(), row.id == 0 ? QString() : QString::number(row.id));
  }
  EXPECT_EQ(qobject_cast<QLabel*>(widgets[1])->text(), QStringLiteral("이름"));
  EXPECT_EQ(qobject_cast<QGroupBox*>(widgets[3])->title(), QStringLiteral("위치"));
  EXPECT_TRUE(qobject_cast<QPushButton*>(widgets[0])->isDefault());
  EXPECT_FALSE(qobject_cast<QPushButton*>(widgets[6])->isDefault());
  EXPECT_FALSE(qobject_cast<QPushButton*>(widgets[6])->autoDefault());
  // The group box lies behind the radio buttons it surrounds.
  EXPECT_EQ(dialog.childAt(widgets[4]->geometry().center()), widgets[4]);
}

TEST(DialogTemplate, TabGoesThroughTheControlsInTableOrder) {
  QDialog dialog;
  const QList<QWidget*> widgets = BuildFromTemplate(dialog, kTable, DialogUnits(dialog.font()));
  std::vector<QString> order;
  QWidget* widget = widgets[0];
  do {
    if (widget->focusPolicy() & Qt::TabFocus) {
      order.push_back(widget->objectName());
    }
    widget = widget->nextInFocusChain();
  } while (widget != widgets[0] && order.size() < 10);
  EXPECT_EQ(order, (std::vector<QString>{"1", "10", "20", "21", "2"}));
}

}  // namespace
}  // namespace wordkit
