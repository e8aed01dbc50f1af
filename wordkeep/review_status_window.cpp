// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/review_status_window.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <optional>

#include "core/review_file.h"
#include "ui/qt_text.h"
#include "ui/review_file_location.h"

namespace wordkit {
namespace {

constexpr int kSortRole = Qt::UserRole + 1;
enum Column { kWord, kGradeCount, kLastGrade, kNextDue, kColumns };

QStandardItem* Cell(const QString& text, const QVariant& sortKey) {
  auto* item = new QStandardItem(text);
  item->setData(sortKey, kSortRole);
  item->setEditable(false);
  return item;
}

QString Moment(std::int64_t seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace

ReviewStatusWindow::ReviewStatusWindow(NoteFileAccess& files, QWidget* parent)
    : QDialog(parent),
      files_(files),
      summary_(new QLabel(this)),
      rows_(new QStandardItemModel(0, kColumns, this)),
      list_(new QTreeView(this)) {
  setObjectName(QStringLiteral("reviewStatusWindow"));
  setWindowTitle(QStringLiteral("복습 현황"));
  rows_->setHorizontalHeaderLabels({QStringLiteral("단어"), QStringLiteral("평가 횟수"),
                                    QStringLiteral("마지막 평가"), QStringLiteral("다음 복습")});
  auto* sorted = new QSortFilterProxyModel(this);
  sorted->setSourceModel(rows_);
  sorted->setSortRole(kSortRole);
  list_->setObjectName(QStringLiteral("reviewList"));
  list_->setModel(sorted);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSortingEnabled(true);
  list_->sortByColumn(kNextDue, Qt::AscendingOrder);
  summary_->setObjectName(QStringLiteral("reviewSummary"));
  summary_->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(list_);
  resize(460, 520);
}

void ReviewStatusWindow::ShowBook(const QString& bookPath) {
  rows_->removeRows(0, rows_->rowCount());
  std::optional<ReviewFile> file;
  bool damaged = false;
  if (const auto location = LocateReviewFile(ToU16(bookPath), false)) {
    if (const FileRead read = files_.ReadAll(location->reviewPath); read.bytes) {
      file = DecodeReviewFile(read.bytes->Bytes());
      damaged = !file;
    }
  }
  if (damaged) {
    summary_->setText(QStringLiteral("복습 기록 파일을 읽을 수 없습니다."));
    return;
  }
  if (!file || file->records.empty()) {
    summary_->setText(QStringLiteral("아직 평가한 단어가 없습니다."));
    return;
  }
  for (const ReviewRecord& record : file->records) {
    const bool known = record.lastGrade == ReviewGrade::Known;
    rows_->appendRow({Cell(ToQString(record.word), ToQString(record.word)),
                      Cell(QString::number(record.gradeCount), record.gradeCount),
                      Cell(known ? QStringLiteral("알았다") : QStringLiteral("몰랐다"), known),
                      Cell(Moment(record.dueAt), static_cast<qlonglong>(record.dueAt))});
  }
  summary_->setText(QStringLiteral("평가한 단어 %1개").arg(file->records.size()));
  list_->header()->resizeSections(QHeaderView::ResizeToContents);
}

QString ReviewStatusWindow::Summary() const {
  return summary_->text();
}

}  // namespace wordkit
