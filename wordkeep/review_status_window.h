// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include "seams/note_file_access.h"

class QLabel;
class QStandardItemModel;
class QTreeView;

namespace wordkit {

// "복습 현황": the companion's grades of one book, read from its review file and shown per word
// with the number of grades, the last grade and when the word is next due. Read-only; every
// column sorts, the next due first at the start.
class ReviewStatusWindow : public QDialog {
  Q_OBJECT

 public:
  ReviewStatusWindow(NoteFileAccess& files, QWidget* parent);

  // Shows the grades of the book at `bookPath`, read afresh.
  void ShowBook(const QString& bookPath);

  QStandardItemModel& Rows() { return *rows_; }
  QString Summary() const;

 private:
  NoteFileAccess& files_;
  QLabel* summary_;
  QStandardItemModel* rows_;
  QTreeView* list_;
};

}  // namespace wordkit
