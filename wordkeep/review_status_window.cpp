// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/review_status_window.h"

#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <unordered_set>
#include <vector>

#include "core/review_log.h"
#include "files/review_log_files.h"
#include "flashpal/logic/review/review_day.h"
#include "flashpal/logic/review/review_reading.h"
#include "ui/qt_text.h"
#include "wordkeep/due_chart.h"
#include "wordkeep/review_rows_model.h"

namespace wordkit {
namespace {

QString Percent(double share) {
  return QStringLiteral("%1%").arg(share * 100.0, 0, 'f', 1);
}

}  // namespace

ReviewStatusWindow::ReviewStatusWindow(const WordBook& book,
                                       std::function<ReviewSettings()> settings, QWidget* parent,
                                       std::function<std::int64_t()> msNow)
    : QDialog(parent),
      book_(book),
      settings_(std::move(settings)),
      msNow_(msNow ? std::move(msNow) : [] { return QDateTime::currentMSecsSinceEpoch(); }),
      summary_(new QLabel(this)),
      chart_(new DueChart(this)),
      others_(new QLabel(this)),
      rows_(new ReviewRowsModel(this)),
      list_(new QTreeView(this)),
      follow_(new QTimer(this)) {
  setObjectName(QStringLiteral("reviewStatusWindow"));
  setWindowTitle(QStringLiteral("복습 현황"));
  auto* sorted = new QSortFilterProxyModel(this);
  sorted->setSourceModel(rows_);
  sorted->setSortRole(ReviewRowsModel::kSortRole);
  list_->setObjectName(QStringLiteral("reviewList"));
  list_->setModel(sorted);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSortingEnabled(true);
  list_->sortByColumn(ReviewRowsModel::kDue, Qt::AscendingOrder);
  summary_->setObjectName(QStringLiteral("reviewSummary"));
  summary_->setWordWrap(true);
  others_->setObjectName(QStringLiteral("reviewOthers"));
  others_->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(chart_);
  layout->addWidget(list_);
  layout->addWidget(others_);
  resize(640, 620);
  follow_->setInterval(kFollowMs);
  connect(follow_, &QTimer::timeout, this, [this] {
    if (isVisible() && logs_ && logs_->Changed()) {
      Refresh();
    }
  });
}

ReviewStatusWindow::~ReviewStatusWindow() = default;

void ReviewStatusWindow::ShowBook(const QString& bookPath) {
  logs_ = std::make_unique<FolderReviewLogs>(QFile::encodeName(bookPath).toStdString(),
                                             ReviewStateFolder());
  Refresh();
  follow_->start();
}

void ReviewStatusWindow::Refresh() {
  if (!logs_) {
    return;
  }
  const ReviewSettings settings = settings_();
  ReplayOptions options;
  options.retention = settings.retentionPercent / 100.0;
  options.repeatCountOf = [this](std::string_view text) {
    if (const std::optional<std::u16string> word = WordOfReviewText(text)) {
      if (const std::optional<WordEntryView> entry = book_.Find(*word)) {
        return entry->repeatCount;
      }
    }
    return 1;
  };
  const ReviewReading reading = ReadReviews(*logs_, std::move(options), false);
  const ReviewStates& states = reading.states;
  const std::int64_t now = msNow_();

  std::vector<std::string> texts;
  texts.reserve(book_.Count());
  std::vector<ReviewRowsModel::Row> rows;
  for (const WordEntryView entry : book_) {
    std::string text = ReviewWordText(entry.word);
    if (const fsrs::Memory* memory = states.Find(text)) {
      rows.push_back({ToQString(entry.word), *memory, fsrs::Recall(*memory, now)});
    }
    texts.push_back(std::move(text));
  }
  const std::unordered_set<std::string_view> inBook(texts.begin(), texts.end());
  int absent = 0;
  states.ForEachWord(
      [&](std::string_view text, const fsrs::Memory&) { absent += inBook.contains(text) ? 0 : 1; });
  numbers_ = CountReviews(states, texts, settings.newWordsPerDay, now, LocalReviewDayStart);
  rows_->SetRows(std::move(rows));
  chart_->SetCounts(numbers_.duePerDay);

  QString summary = QStringLiteral(
                        "지금 복습할 단어 %1개 · 오늘 복습할 단어 %2개\n"
                        "오늘 새 단어 %3개 (오늘 더 나올 새 단어 %4개) · 오늘 평가 %5번\n")
                        .arg(numbers_.dueNow)
                        .arg(numbers_.dueToday)
                        .arg(numbers_.newToday)
                        .arg(numbers_.leftToday)
                        .arg(numbers_.reviewsToday);
  summary += numbers_.retention ? QStringLiteral("최근 30일 실제 기억률 %1 (복습 %2번 중)")
                                      .arg(Percent(*numbers_.retention))
                                      .arg(numbers_.retentionGrades)
                                : QStringLiteral("최근 30일 동안 복습한 단어가 없습니다.");
  if (rows_->rowCount() == 0) {
    summary += QStringLiteral("\n아직 평가한 단어가 없습니다.");
  }
  summary_->setText(summary);
  QStringList others;
  if (absent > 0) {
    others << QStringLiteral("책에 없는 단어 %1개의 기록은 보이지 않습니다.").arg(absent);
  }
  std::size_t refused = reading.earlierRefused;
  for (const RefusedLines& log : reading.refused) {
    refused += log.count;
  }
  if (refused > 0 || reading.earlierDamaged) {
    others << QStringLiteral(
                  "복습 기록에서 읽을 수 없거나 값이 범위를 벗어난 줄 %1개는 "
                  "건너뛰었습니다.")
                  .arg(refused + (reading.earlierDamaged ? 1 : 0));
  }
  others_->setText(others.join(u'\n'));
  others_->setVisible(!others.isEmpty());
  list_->header()->resizeSections(QHeaderView::ResizeToContents);
}

QString ReviewStatusWindow::Summary() const {
  return summary_->text();
}

QString ReviewStatusWindow::Others() const {
  return others_->text();
}

}  // namespace wordkit
