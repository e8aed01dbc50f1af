// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "core/word_book.h"
#include "flashpal/logic/review/review_settings.h"
#include "flashpal/logic/review/review_stats.h"
#include "seams/folder_review_logs.h"

class QLabel;
class QTimer;
class QTreeView;

namespace wordkit {

class DueChart;
class ReviewRowsModel;

// "복습 현황": what the companion's review logs of the book in use say of each of its graded
// words (state, recall now, stability, difficulty, next review, reviews, lapses), with the
// day's numbers and the reviews due in the next 30 days at the top. Words the logs name that
// the book no longer holds are counted on one line. Read-only; every column sorts; it follows
// the logs, and the book, while it is open.
class ReviewStatusWindow : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kFollowMs = 1000;  // how often it looks at the logs while shown

  // `book` is the editor's, read at each refresh; `settings` gives the companion's desired
  // recall and new words a day as they stand.
  ReviewStatusWindow(const WordBook& book, std::function<ReviewSettings()> settings,
                     QWidget* parent, std::function<std::int64_t()> msNow = nullptr);
  ~ReviewStatusWindow() override;

  // Shows the reviews of the book at `bookPath`, read afresh, and follows its logs.
  void ShowBook(const QString& bookPath);
  // Reads the logs and the book again.
  void Refresh();

  QTreeView& List() const { return *list_; }
  QString Summary() const;
  QString Others() const;
  const ReviewNumbers& Numbers() const { return numbers_; }
  DueChart& Chart() const { return *chart_; }

 private:
  const WordBook& book_;
  std::function<ReviewSettings()> settings_;
  std::function<std::int64_t()> msNow_;
  std::unique_ptr<FolderReviewLogs> logs_;
  ReviewNumbers numbers_;
  QLabel* summary_;
  DueChart* chart_;
  QLabel* others_;
  ReviewRowsModel* rows_;
  QTreeView* list_;
  QTimer* follow_;
};

}  // namespace wordkit
