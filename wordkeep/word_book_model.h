// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <cstddef>
#include <optional>

#include "core/word_book.h"

namespace wordkit {

class HanjaReadings;

// The word book as list rows: row i is the word at position i, read from the book when a cell
// is drawn, so no row is built ahead. The model watches the book and announces each change as
// the book reports it: the insert, cell change or removal of its one row, or a reset.
class WordBookModel : public QAbstractTableModel, private WordBookObserver {
 public:
  enum Column { kWordColumn, kYomiganaColumn, kCountColumn, kMeaningColumn, kColumnCount };

  explicit WordBookModel(WordBook& book, QObject* parent = nullptr);
  ~WordBookModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Every row is rebuilt, as after a load.
  void Refresh();

  // The first row whose word equals the text as a whole, letter case ignored.
  std::optional<int> FindRowIgnoringCase(const QString& word) const;
  WordEntryView EntryAt(int row) const;

  // The word cells' tooltips show the Sino-Korean readings of their kanji from here; none
  // without.
  void ShowHanjaFrom(const HanjaReadings* hanja) { hanja_ = hanja; }

 private:
  void BeforeInsert(std::size_t position) override;
  void AfterInsert() override;
  void Revised(std::size_t position, WordOutcome outcome) override;
  void BeforeRemove(std::size_t position) override;
  void AfterRemove() override;
  void BeforeReset() override;
  void AfterReset() override;

  WordBook& book_;
  const HanjaReadings* hanja_ = nullptr;
};

}  // namespace wordkit
