// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include <span>

#include "ui/dialog_units.h"

class QWidget;

namespace wordkit {

// The kinds of control a dialog's layout table holds.
enum class ControlKind {
  Edit,           // one line of text
  DigitEdit,      // one line, right-aligned, that takes only digits from the keyboard
  Label,          // static text
  Group,          // a group box's frame and caption, behind the controls it surrounds
  Button,         // a push button that Enter does not press
  DefaultButton,  // the push button Enter presses
  Radio,          // one of the dialog's radio buttons, of which at most one is checked
  ScratchPad,     // several lines of free text that wrap at the field's width
  TallButton,     // a push button whose caption wraps onto several lines
};

// One row of a dialog's layout, in dialog units of the dialog's font.
struct TemplateControl {
  int id;  // the control id, also the object name; 0 for labels and group boxes
  ControlKind kind;
  const char16_t* caption;
  int x, y, width, height;
};

// Makes one control of a layout table, unplaced.
QWidget* MakeControl(const TemplateControl& control, QWidget* parent);

// Makes every control of the table on the dialog at its place: controls with an id get it as
// their object name and follow one another in the tab order of the table; labels and group boxes
// lie behind them. The widgets come back in the order of the table.
QList<QWidget*> BuildFromTemplate(QWidget& dialog, std::span<const TemplateControl> table,
                                  const DialogUnits& units);

}  // namespace wordkit
