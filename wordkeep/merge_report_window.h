// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "wordkeep/logic/copy_merge.h"

class QLabel;
class QTreeWidget;

namespace wordkit {

// A small window that tells what a merge of conflict copies did: the words added, changed on
// another machine, changed both ways (with what the other side had) and deleted, a group each.
class MergeReportWindow : public QDialog {
  Q_OBJECT

 public:
  MergeReportWindow(const CopyMergeDone& done, QWidget* owner);

  QLabel& Summary() const { return *summary_; }
  QTreeWidget& Words() const { return *words_; }

 private:
  QLabel* summary_;
  QTreeWidget* words_;
};

}  // namespace wordkit
