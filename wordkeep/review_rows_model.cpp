// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/review_rows_model.h"

#include <QDateTime>

namespace wordkit {

QString PhaseName(ReviewPhase phase) {
  switch (phase) {
    case ReviewPhase::New:
      return QStringLiteral("새 단어");
    case ReviewPhase::Learning:
      return QStringLiteral("학습 중");
    case ReviewPhase::Review:
      return QStringLiteral("복습");
    case ReviewPhase::Relearning:
      break;
  }
  return QStringLiteral("재학습");
}

void ReviewRowsModel::SetRows(std::vector<Row> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int ReviewRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReviewRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant ReviewRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() ||
      (role != Qt::DisplayRole && role != kSortRole && role != Qt::TextAlignmentRole)) {
    return {};
  }
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  const fsrs::Memory& memory = row.memory;
  const bool sorting = role == kSortRole;
  const bool graded = memory.phase != ReviewPhase::New;
  if (role == Qt::TextAlignmentRole) {
    return index.column() <= kState ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
  }
  switch (index.column()) {
    case kWord:
      return row.word;
    case kState:
      return sorting ? QVariant(static_cast<int>(memory.phase)) : QVariant(PhaseName(memory.phase));
    case kRecall:
      return sorting ? QVariant(row.recall)
                     : QVariant(QStringLiteral("%1%").arg(row.recall * 100.0, 0, 'f', 1));
    case kStability:
      return sorting ? QVariant(memory.stability)
                     : QVariant(graded ? QString::number(memory.stability, 'f', 1) : QString());
    case kDifficulty:
      return sorting ? QVariant(memory.difficulty)
                     : QVariant(graded ? QString::number(memory.difficulty, 'f', 2) : QString());
    case kDue:
      if (sorting) {
        return static_cast<qlonglong>(graded ? memory.dueMs : INT64_MAX);
      }
      return graded ? QDateTime::fromMSecsSinceEpoch(memory.dueMs)
                          .toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                    : QString();
    case kReviews:
      return static_cast<qulonglong>(memory.reviews);
    case kLapses:
      return static_cast<qulonglong>(memory.lapses);
    default:
      return {};
  }
}

QVariant ReviewRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return {};
  }
  static const QString kTitles[kColumns] = {QStringLiteral("단어"),   QStringLiteral("상태"),
                                            QStringLiteral("기억률"), QStringLiteral("안정도(일)"),
                                            QStringLiteral("난이도"), QStringLiteral("다음 복습"),
                                            QStringLiteral("복습"),   QStringLiteral("잊은 횟수")};
  return section >= 0 && section < kColumns ? QVariant(kTitles[section]) : QVariant();
}

}  // namespace wordkit
