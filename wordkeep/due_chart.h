// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>

#include "flashpal/logic/review/review_stats.h"

namespace wordkit {

// A bar chart of the words due on each of the next 30 days (today's with those overdue),
// painted by itself: a bar a day, every fifth day named below, the largest count at the top.
class DueChart : public QWidget {
  Q_OBJECT

 public:
  explicit DueChart(QWidget* parent = nullptr);

  void SetCounts(const std::array<int, kDueChartDays>& counts);
  const std::array<int, kDueChartDays>& Counts() const { return counts_; }
  // Where the bar of a day is drawn (its full height's room when the count is 0).
  QRect BarRoom(int day) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect Plot() const;

  std::array<int, kDueChartDays> counts_{};
};

}  // namespace wordkit
