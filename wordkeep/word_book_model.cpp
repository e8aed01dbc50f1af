#include "wordkeep/word_book_model.h"

#include <QStringView>

#include "ui/qt_text.h"

namespace wordkit {

WordBookModel::WordBookModel(WordBook& book, QObject* parent)
    : QAbstractTableModel(parent), book_(book) {}

int WordBookModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(book_.Count());
}

int WordBookModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

const WordEntry& WordBookModel::EntryAt(int row) const {
  return book_.At(static_cast<std::size_t>(row));
}

QVariant WordBookModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
    return {};
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) {
    return {};
  }
  const WordEntry& entry = EntryAt(index.row());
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

int WordBookModel::InsertionRow(std::u16string_view word) const {
  // The rows are in word order, so the first row not before the word is where it goes.
  std::size_t low = 0;
  std::size_t high = book_.Count();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (std::u16string_view(book_.At(middle).word) < word) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return static_cast<int>(low);
}

WordChange WordBookModel::AddWord(std::u16string_view word, std::u16string_view yomigana,
                                  std::u16string_view meaning) {
  const bool inserts = !word.empty() && book_.Find(word) == nullptr;
  if (inserts) {
    const int row = InsertionRow(word);
    beginInsertRows({}, row, row);
  }
  const WordChange change = book_.AddWord(word, yomigana, meaning);
  if (inserts) {
    endInsertRows();
  } else if (change.outcome == WordOutcome::Repeated) {
    const QModelIndex count = index(static_cast<int>(change.position), kCountColumn);
    emit dataChanged(count, count);
  }
  return change;
}

WordChange WordBookModel::ModifyWord(std::u16string_view word, std::u16string_view yomigana,
                                     std::u16string_view meaning) {
  if (book_.Find(word) == nullptr) {
    return AddWord(word, yomigana, meaning);
  }
  const WordChange change = book_.ModifyWord(word, yomigana, meaning);
  const int row = static_cast<int>(change.position);
  emit dataChanged(index(row, kYomiganaColumn), index(row, kMeaningColumn));
  return change;
}

WordRemoval WordBookModel::DeleteWord(std::u16string_view word) {
  const std::size_t position = book_.PositionOf(word);
  if (position == book_.Count()) {
    return book_.DeleteWord(word);  // absent: nothing changes
  }
  const int row = static_cast<int>(position);
  beginRemoveRows({}, row, row);
  const WordRemoval removal = book_.DeleteWord(word);
  endRemoveRows();
  return removal;
}

void WordBookModel::Refill(const std::function<void(WordBook&)>& change) {
  beginResetModel();
  change(book_);
  endResetModel();
}

std::optional<int> WordBookModel::FindRowIgnoringCase(const QString& word) const {
  int row = 0;
  for (const WordEntry& entry : book_) {
    if (QStringView(entry.word).compare(word, Qt::CaseInsensitive) == 0) {
      return row;
    }
    ++row;
  }
  return std::nullopt;
}

}  // namespace wordkit
