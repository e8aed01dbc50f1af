// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <vector>

#include "flashpal/logic/review/fsrs.h"

namespace wordkit {

// The rows of the review window: one graded word of the book each, read-only. The sort role
// gives every column's value as a number where it is one.
class ReviewRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column {
    kWord,
    kState,
    kRecall,
    kStability,
    kDifficulty,
    kDue,
    kReviews,
    kLapses,
    kColumns
  };
  static constexpr int kSortRole = Qt::UserRole + 1;

  struct Row {
    QString word;
    fsrs::Memory memory;
    double recall = 0;
  };

  using QAbstractTableModel::QAbstractTableModel;

  void SetRows(std::vector<Row> rows);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<Row> rows_;
};

// The state's name as the window shows it.
QString PhaseName(ReviewPhase phase);

}  // namespace wordkit
