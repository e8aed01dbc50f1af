// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <vector>

namespace wordkit {

// A status bar pane as wide as the text that sets its width (with its trailing blanks) in the
// font in use, and never narrower than the text it shows: a longer text, a bigger font or
// another desktop theme's font widen it.
class StatusPaneLabel : public QLabel {
 public:
  StatusPaneLabel(const QString& widthText, const QString& text);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  QString widthText_;
};

// The status bar's panes side by side, left to right, each as wide as it asks; the one that
// stretches takes what is left, or nothing. Panes never stand over each other: what does not fit
// in the bar is cut off at its right edge.
class StatusPaneRow : public QWidget {
 public:
  StatusPaneRow();

  void AddPane(QLabel& pane, bool stretches = false);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Arrange();

  struct Pane {
    QLabel* label;
    bool stretches;
  };
  std::vector<Pane> panes_;
};

}  // namespace wordkit
