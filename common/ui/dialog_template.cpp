// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_template.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

#include "ui/qt_text.h"

namespace wordkit {
namespace {

// A push button whose caption wraps onto several lines, for a tall, narrow button.
class MultiLineButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect().adjusted(3, 3, -3, -3), Qt::AlignCenter | Qt::TextWordWrap, text());
  }
};

// Lets through only the typed characters that are digits, and every key that types nothing
// (arrows, Backspace, shortcuts). Pasted text is not filtered: it is checked on confirmation.
class DigitKeysOnly : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const QString typed = static_cast<QKeyEvent*>(event)->text();
      for (QChar letter : typed) {
        if (letter.isPrint() && (letter < u'0' || letter > u'9')) {
          return true;
        }
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

QPushButton* MakeButton(const QString& caption, QWidget* parent, bool isDefault) {
  auto* button = new QPushButton(caption, parent);
  button->setAutoDefault(false);
  button->setDefault(isDefault);
  return button;
}

// A group box whose caption sits in the frame's top edge, the line running through the
// caption's middle, as a dialog template means it. Qt's own styles put the caption above the
// frame instead, which pushes the frame's line down into the controls the template places at
// the top of the box; a frame of its own, half a line down, keeps it clear of them.
QGroupBox* MakeGroupBox(const QString& caption, QWidget* parent) {
  auto* group = new QGroupBox(caption, parent);
  const QFontMetrics metrics(group->font());
  const int gap = std::max(1, metrics.averageCharWidth() / 3);
  group->setStyleSheet(
      QStringLiteral("QGroupBox { margin-top: %1px; border: 1px solid palette(mid);"
                     " border-radius: 2px; }"
                     "QGroupBox::title { subcontrol-origin: margin;"
                     " subcontrol-position: top left; left: %2px;"
                     " padding: 0 %3px; }")
          .arg(metrics.height() / 2)
          .arg(metrics.averageCharWidth())
          .arg(gap));
  return group;
}

}  // namespace

QWidget* MakeControl(const TemplateControl& control, QWidget* parent) {
  const QString caption = ToQString(control.caption);
  switch (control.kind) {
    case ControlKind::Edit:
      return new QLineEdit(parent);
    case ControlKind::DigitEdit: {
      auto* edit = new QLineEdit(parent);
      edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      edit->installEventFilter(new DigitKeysOnly(edit));
      return edit;
    }
    case ControlKind::Label:
      return new QLabel(caption, parent);
    case ControlKind::Group:
      return MakeGroupBox(caption, parent);
    case ControlKind::Button:
      return MakeButton(caption, parent, false);
    case ControlKind::DefaultButton:
      return MakeButton(caption, parent, true);
    case ControlKind::Radio:
      return new QRadioButton(caption, parent);
    case ControlKind::TallButton: {
      auto* button = new MultiLineButton(caption, parent);
      button->setAutoDefault(false);
      return button;
    }
    case ControlKind::ScratchPad: {
      auto* pad = new QPlainTextEdit(parent);
      pad->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      pad->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      pad->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      pad->setTabChangesFocus(true);
      return pad;
    }
  }
  return nullptr;
}

QList<QWidget*> BuildFromTemplate(QWidget& dialog, std::span<const TemplateControl> table,
                                  const DialogUnits& units) {
  QList<QWidget*> widgets;
  QWidget* previous = nullptr;
  for (const TemplateControl& control : table) {
    QWidget* widget = MakeControl(control, &dialog);
    widget->setGeometry(units.Rect(control.x, control.y, control.width, control.height));
    widgets << widget;
    if (control.id == 0) {
      widget->lower();  // labels and group boxes stay behind the controls
      continue;
    }
    widget->setObjectName(QString::number(control.id));
    if (previous != nullptr) {
      QWidget::setTabOrder(previous, widget);
    }
    previous = widget;
  }
  return widgets;
}

}  // namespace wordkit
