// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/word_book.h"
#include "wordkeep/logic/word_filter.h"

namespace wordkit {

class HanjaReadings;

// The word book as list rows: row i is the word at position i, read from the book when a cell
// is drawn, so no row is built ahead. The model watches the book and announces each change as
// the book reports it: the insert, cell change or removal of its one row, or a reset.
// While a filter text is set, the rows are the words it finds, in book order: the model then
// keeps their positions (and nothing while no text is set).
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

  // The first word of the book that equals the text as a whole, letter case ignored: its
  // position in the book.
  std::optional<std::size_t> FindIgnoringCase(const QString& word) const;
  WordEntryView EntryAt(int row) const;
  // The row that shows the word at a position of the book, if one does.
  std::optional<int> RowOf(std::size_t position) const;

  // Rows only for the words the text finds; the empty text shows every word. The rows are
  // reset.
  void SetFilter(const QString& text);
  QString FilterText() const;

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

  bool Filtered() const { return filter_.Active(); }
  std::size_t PositionAt(int row) const {
    return Filtered() ? shown_[static_cast<std::size_t>(row)] : static_cast<std::size_t>(row);
  }
  // The filtered row of a position: where it stands, or where it would be inserted.
  std::size_t ShownIndex(std::size_t position) const;
  // Positions from `position` on move by `by` after a word came or went before them.
  void ShiftFrom(std::size_t position, int by);
  void InsertShown(std::size_t position);
  void RemoveShown(std::size_t index);

  WordBook& book_;
  const HanjaReadings* hanja_ = nullptr;
  WordFilter filter_;
  std::vector<std::uint32_t> shown_;     // the words the filter finds
  std::size_t pending_ = 0;              // the position of an insert or removal under way
  std::optional<std::size_t> removing_;  // the filtered row being removed
};

}  // namespace wordkit
