#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>

#include "core/word_book.h"

namespace wordkit {

// The word book as list rows: row i is the word at position i, read from the book when a cell
// is drawn, so no row is built ahead. The book's operations run through here, so that every
// change reaches the views as the insert, cell change or removal of its one row.
class WordBookModel : public QAbstractTableModel {
 public:
  enum Column { kWordColumn, kYomiganaColumn, kCountColumn, kMeaningColumn, kColumnCount };

  explicit WordBookModel(WordBook& book, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  WordChange AddWord(std::u16string_view word, std::u16string_view yomigana,
                     std::u16string_view meaning);
  WordChange ModifyWord(std::u16string_view word, std::u16string_view yomigana,
                        std::u16string_view meaning);
  WordRemoval DeleteWord(std::u16string_view word);
  // Any change to the whole book (load, New); every row is rebuilt afterwards.
  void Refill(const std::function<void(WordBook&)>& change);

  // The first row whose word equals the text as a whole, letter case ignored.
  std::optional<int> FindRowIgnoringCase(const QString& word) const;
  const WordEntry& EntryAt(int row) const;

 private:
  int InsertionRow(std::u16string_view word) const;

  WordBook& book_;
};

}  // namespace wordkit
