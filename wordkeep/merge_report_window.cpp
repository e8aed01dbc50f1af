// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/merge_report_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/qt_text.h"
#include "wordkeep/logic/merge_texts.h"

namespace wordkit {

MergeReportWindow::MergeReportWindow(const CopyMergeDone& done, QWidget* owner)
    : QDialog(owner),
      summary_(new QLabel(ToQString(MergeSummary(done.copies, done.report)), this)),
      words_(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("mergeReport"));
  setWindowTitle(ToQString(kMergeReportTitle));
  summary_->setWordWrap(true);
  QStringList columns;
  for (std::u16string_view column : kMergeReportColumns) {
    columns << ToQString(column);
  }
  words_->setHeaderLabels(columns);
  words_->setRootIsDecorated(true);
  words_->setUniformRowHeights(true);
  for (const MergeReportGroup& group : MergeReportGroups(done.report)) {
    auto* heading = new QTreeWidgetItem(words_, {ToQString(group.title)});
    heading->setFirstColumnSpanned(true);
    for (const auto& row : group.rows) {
      new QTreeWidgetItem(
          heading, {ToQString(row[0]), ToQString(row[1]), ToQString(row[2]), ToQString(row[3])});
    }
  }
  words_->expandAll();
  words_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  words_->setVisible(words_->topLevelItemCount() > 0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(words_);
  layout->addWidget(buttons);
  resize(560, words_->isVisible() ? 360 : 120);
}

}  // namespace wordkit
