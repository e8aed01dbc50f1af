// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/word_book_model.h"

#include <QStringView>

#include "core/hanja_text.h"
#include "seams/hanja_readings.h"
#include "ui/qt_text.h"

namespace wordkit {

WordBookModel::WordBookModel(WordBook& book, QObject* parent)
    : QAbstractTableModel(parent), book_(book) {
  book_.Watch(this);
}

WordBookModel::~WordBookModel() {
  book_.Watch(nullptr);
}

int WordBookModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(book_.Count());
}

int WordBookModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

WordEntryView WordBookModel::EntryAt(int row) const {
  return book_.At(static_cast<std::size_t>(row));
}

QVariant WordBookModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
    return {};
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (role == Qt::ToolTipRole && index.column() == kWordColumn && hanja_) {
    const std::u16string prompt = HanjaPrompt(
        EntryAt(index.row()).word, [this](char32_t kanji) { return hanja_->Find(kanji); });
    return prompt.empty() ? QVariant() : QVariant(ToQString(prompt));
  }
  if (role != Qt::DisplayRole) {
    return {};
  }
  const WordEntryView entry = EntryAt(index.row());
  switch (index.column()) {
    case kWordColumn:
      return ToQString(entry.word);
    case kYomiganaColumn:
      return ToQString(entry.yomigana);
    case kCountColumn:
      return QString::number(entry.repeatCount);
    default:
      return ToQString(entry.meaning);
  }
}

QVariant WordBookModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) {
    return {};
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) {
    return {};
  }
  switch (section) {
    case kWordColumn:
      return QStringLiteral("단어");
    case kYomiganaColumn:
      return QStringLiteral("요미가나");
    case kCountColumn:
      return QStringLiteral("반복수");
    case kMeaningColumn:
      return QStringLiteral("뜻");
    default:
      return {};
  }
}

void WordBookModel::Refresh() {
  beginResetModel();
  endResetModel();
}

void WordBookModel::BeforeInsert(std::size_t position) {
  const int row = static_cast<int>(position);
  beginInsertRows({}, row, row);
}

void WordBookModel::AfterInsert() {
  endInsertRows();
}

void WordBookModel::Revised(std::size_t position, WordOutcome outcome) {
  // A repetition raises the count only; a revision replaces the reading and the meaning too.
  const int row = static_cast<int>(position);
  const int first = outcome == WordOutcome::Repeated ? kCountColumn : kYomiganaColumn;
  const int last = outcome == WordOutcome::Repeated ? kCountColumn : kMeaningColumn;
  emit dataChanged(index(row, first), index(row, last));
}

void WordBookModel::BeforeRemove(std::size_t position) {
  const int row = static_cast<int>(position);
  beginRemoveRows({}, row, row);
}

void WordBookModel::AfterRemove() {
  endRemoveRows();
}

void WordBookModel::BeforeReset() {
  beginResetModel();
}

void WordBookModel::AfterReset() {
  endResetModel();
}

std::optional<int> WordBookModel::FindRowIgnoringCase(const QString& word) const {
  int row = 0;
  for (const WordEntryView entry : book_) {
    if (QStringView(entry.word).compare(word, Qt::CaseInsensitive) == 0) {
      return row;
    }
    ++row;
  }
  return std::nullopt;
}

}  // namespace wordkit
