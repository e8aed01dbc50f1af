// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/word_book_model.h"

#include <QStringView>

#include <algorithm>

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
  if (parent.isValid()) {
    return 0;
  }
  return static_cast<int>(Filtered() ? shown_.size() : book_.Count());
}

int WordBookModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

WordEntryView WordBookModel::EntryAt(int row) const {
  return book_.At(PositionAt(row));
}

std::optional<int> WordBookModel::RowOf(std::size_t position) const {
  if (position >= book_.Count()) {
    return std::nullopt;
  }
  if (!Filtered()) {
    return static_cast<int>(position);
  }
  const std::size_t index = ShownIndex(position);
  if (index == shown_.size() || shown_[index] != position) {
    return std::nullopt;
  }
  return static_cast<int>(index);
}

std::size_t WordBookModel::ShownIndex(std::size_t position) const {
  return static_cast<std::size_t>(std::lower_bound(shown_.begin(), shown_.end(), position) -
                                  shown_.begin());
}

void WordBookModel::SetFilter(const QString& text) {
  const std::u16string before = filter_.Text();
  WordFilter next;
  next.SetText(ToU16(text));
  if (next.Text() == before) {
    return;
  }
  beginResetModel();
  // More letters typed may look again only at the words found already.
  std::vector<std::uint32_t> found = next.FindAfter(book_, before, shown_);
  filter_ = std::move(next);
  shown_ = std::move(found);
  shown_.shrink_to_fit();
  endResetModel();
}

QString WordBookModel::FilterText() const {
  return ToQString(filter_.Text());
}

void WordBookModel::ShiftFrom(std::size_t position, int by) {
  for (auto it = shown_.begin() + static_cast<std::ptrdiff_t>(ShownIndex(position));
       it != shown_.end(); ++it) {
    *it = static_cast<std::uint32_t>(static_cast<std::int64_t>(*it) + by);
  }
}

void WordBookModel::InsertShown(std::size_t position) {
  const std::size_t index = ShownIndex(position);
  const int row = static_cast<int>(index);
  beginInsertRows({}, row, row);
  shown_.insert(shown_.begin() + static_cast<std::ptrdiff_t>(index),
                static_cast<std::uint32_t>(position));
  endInsertRows();
}

void WordBookModel::RemoveShown(std::size_t index) {
  const int row = static_cast<int>(index);
  beginRemoveRows({}, row, row);
  shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(index));
  endRemoveRows();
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

// While filtered, a word that comes, goes or changes is a row only when the filter finds it;
// the rows after it keep their places, and the positions of the later words move.
void WordBookModel::BeforeInsert(std::size_t position) {
  const int row = static_cast<int>(position);
  pending_ = position;
  if (!Filtered()) {
    beginInsertRows({}, row, row);
  }
}

void WordBookModel::AfterInsert() {
  if (!Filtered()) {
    endInsertRows();
    return;
  }
  ShiftFrom(pending_, 1);
  if (filter_.Matches(book_.At(pending_))) {
    InsertShown(pending_);
  }
}

void WordBookModel::Revised(std::size_t position, WordOutcome outcome) {
  std::optional<int> shown = RowOf(position);
  if (Filtered()) {
    const bool matches = filter_.Matches(book_.At(position));
    if (shown && !matches) {
      RemoveShown(static_cast<std::size_t>(*shown));
      return;
    }
    if (!shown) {
      if (matches) {
        InsertShown(position);
      }
      return;
    }
  }
  // A repetition raises the count only; a revision replaces the reading and the meaning too.
  const int row = *shown;
  const int first = outcome == WordOutcome::Repeated ? kCountColumn : kYomiganaColumn;
  const int last = outcome == WordOutcome::Repeated ? kCountColumn : kMeaningColumn;
  emit dataChanged(index(row, first), index(row, last));
}

void WordBookModel::BeforeRemove(std::size_t position) {
  pending_ = position;
  removing_.reset();
  if (!Filtered()) {
    const int row = static_cast<int>(position);
    beginRemoveRows({}, row, row);
    return;
  }
  if (std::optional<int> shown = RowOf(position)) {
    removing_ = static_cast<std::size_t>(*shown);
    beginRemoveRows({}, *shown, *shown);
  }
}

void WordBookModel::AfterRemove() {
  if (!Filtered()) {
    endRemoveRows();
    return;
  }
  if (removing_) {
    shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(*removing_));
  }
  ShiftFrom(pending_, -1);
  if (removing_) {
    removing_.reset();
    endRemoveRows();
  }
}

void WordBookModel::BeforeReset() {
  beginResetModel();
}

void WordBookModel::AfterReset() {
  if (Filtered()) {
    shown_ = filter_.Find(book_);
  }
  endResetModel();
}

std::optional<std::size_t> WordBookModel::FindIgnoringCase(const QString& word) const {
  std::size_t position = 0;
  for (const WordEntryView entry : book_) {
    if (QStringView(entry.word).compare(word, Qt::CaseInsensitive) == 0) {
      return position;
    }
    ++position;
  }
  return std::nullopt;
}

}  // namespace wordkit
