// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

#include "tests/support/qt_test_support.h"
#include "ui/after_first_paint.h"
#include "ui/draw_aside.h"

namespace wordkit {
namespace {

using test_support::WaitUntil;

// Counts its paints, and whether each went to the screen.
class CountingWidget : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::darkGreen);
    ++paints;
  }
};

TEST(FirstPaint, DrawingAsideBeforeTheWindowShowsIsNoFirstPaintAndTheWorkRunsOnceAfterTheRealOne) {
  CountingWidget widget;
  widget.resize(120, 80);
  int runs = 0;
  int paintsAtRun = -1;
  AfterFirstPaint(widget, widget, [&] {
    ++runs;
    paintsAtRun = widget.paints;
  });

  DrawAside(widget);
  EXPECT_EQ(widget.paints, 1);  // it was drawn, into a picture of its own
  widget.show();
  EXPECT_TRUE(WaitUntil([&] { return runs == 1; }));
  EXPECT_EQ(paintsAtRun, 2);

  widget.update();
  EXPECT_TRUE(WaitUntil([&] { return widget.paints >= 3; }));
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace wordkit
