// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/book_change.h"

#include <limits>
#include <utility>

namespace wordkit {
namespace {

std::int32_t CountedBy(std::int32_t count, std::int32_t by) {
  const std::int64_t sum = std::int64_t{count} + by;
  if (sum > std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (sum < std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(sum);
}

BookChange Made(BookChange::Kind kind, std::u16string word, std::u16string yomigana = {},
                std::u16string meaning = {}) {
  BookChange change;
  change.kind = kind;
  change.word = std::move(word);
  change.yomigana = std::move(yomigana);
  change.meaning = std::move(meaning);
  return change;
}

BookChange RestoreChange(const WordEntryView& entry) {
  BookChange change = Made(BookChange::Kind::Restore, std::u16string(entry.word),
                           std::u16string(entry.yomigana), std::u16string(entry.meaning));
  change.count = entry.repeatCount;
  return change;
}

BookChange UnaddChange(std::u16string_view word) {
  return Made(BookChange::Kind::Unadd, std::u16string(word));
}

// Counted `by` more.
BookChange RecountChange(std::u16string_view word, std::int32_t by) {
  BookChange change = Made(BookChange::Kind::Recount, std::u16string(word));
  change.count = by;
  return change;
}

BookChange RetextChange(std::u16string_view word, std::int32_t by, std::u16string_view fromYomigana,
                        std::u16string_view fromMeaning, std::u16string_view yomigana,
                        std::u16string_view meaning) {
  BookChange change = RecountChange(word, by);
  change.retext = true;
  change.fromYomigana = fromYomigana;
  change.fromMeaning = fromMeaning;
  change.yomigana = yomigana;
  change.meaning = meaning;
  return change;
}

AppliedChange FromWordChange(const WordChange& done) {
  AppliedChange applied;
  applied.outcome = done.outcome;
  applied.position = done.position;
  if (done.outcome == WordOutcome::Added) {
    applied.row = AppliedChange::Row::Inserted;
  } else if (done.outcome != WordOutcome::EmptyWord) {
    applied.row = AppliedChange::Row::Changed;
  }
  return applied;
}

AppliedChange Removed(const WordEntryView& entry, WordBook& book) {
  // The entry's texts point into the book: the change that brings it back is taken first.
  AppliedChange applied;
  applied.opposite = RestoreChange(entry);
  const WordRemoval removal = book.DeleteWord(applied.opposite->word);
  applied.row = AppliedChange::Row::Removed;
  applied.position = removal.position;
  return applied;
}

AppliedChange Replaced(const WordEntryView& entry, WordBook& book) {
  AppliedChange applied;
  applied.row = AppliedChange::Row::Changed;
  applied.position = *book.Replace(entry);
  return applied;
}

}  // namespace

BookChange AddChange(std::u16string word, std::u16string yomigana, std::u16string meaning) {
  return Made(BookChange::Kind::Add, std::move(word), std::move(yomigana), std::move(meaning));
}

BookChange ModifyChange(std::u16string word, std::u16string yomigana, std::u16string meaning) {
  return Made(BookChange::Kind::Modify, std::move(word), std::move(yomigana), std::move(meaning));
}

BookChange DeleteChange(std::u16string word) {
  return Made(BookChange::Kind::Delete, std::move(word));
}

AppliedChange ApplyChange(const BookChange& change, WordBook& book) {
  const std::optional<WordEntryView> found = book.Find(change.word);
  switch (change.kind) {
    case BookChange::Kind::Add: {
      AppliedChange applied =
          FromWordChange(book.AddWord(change.word, change.yomigana, change.meaning));
      if (applied.outcome == WordOutcome::Added) {
        applied.opposite = UnaddChange(change.word);
      } else if (applied.outcome == WordOutcome::Repeated) {
        applied.opposite = RecountChange(change.word, -1);
      }
      return applied;
    }
    case BookChange::Kind::Modify: {
      std::optional<BookChange> opposite;
      if (found) {
        opposite = RetextChange(change.word, -1, change.yomigana, change.meaning, found->yomigana,
                                found->meaning);
      }
      AppliedChange applied =
          FromWordChange(book.ModifyWord(change.word, change.yomigana, change.meaning));
      if (applied.outcome == WordOutcome::Added) {
        opposite = UnaddChange(change.word);
      } else if (applied.outcome == WordOutcome::EmptyWord) {
        opposite.reset();
      }
      applied.opposite = std::move(opposite);
      return applied;
    }
    case BookChange::Kind::Delete:
      return found ? Removed(*found, book) : AppliedChange{};
    case BookChange::Kind::Restore: {
      if (found || change.word.empty()) {
        return {};
      }
      book.InsertIfAbsent({change.word, change.yomigana, change.meaning, change.count});
      AppliedChange applied;
      applied.row = AppliedChange::Row::Inserted;
      applied.position = book.PositionOf(change.word);
      applied.opposite = DeleteChange(change.word);
      return applied;
    }
    case BookChange::Kind::Unadd:
      if (!found) {
        return {};
      }
      if (found->repeatCount <= 1) {
        return Removed(*found, book);
      } else {
        AppliedChange applied =
            Replaced({found->word, found->yomigana, found->meaning, found->repeatCount - 1}, book);
        applied.opposite = RecountChange(change.word, 1);
        return applied;
      }
    case BookChange::Kind::Recount: {
      if (!found) {
        return {};
      }
      const bool retexted = change.retext && found->yomigana == change.fromYomigana &&
                            found->meaning == change.fromMeaning;
      const BookChange opposite =
          retexted ? RetextChange(change.word, -change.count, change.yomigana, change.meaning,
                                  change.fromYomigana, change.fromMeaning)
                   : RecountChange(change.word, -change.count);
      WordEntryView entry = *found;
      entry.repeatCount = CountedBy(entry.repeatCount, change.count);
      if (retexted) {
        entry.yomigana = change.yomigana;
        entry.meaning = change.meaning;
      }
      AppliedChange applied = Replaced(entry, book);
      applied.opposite = opposite;
      return applied;
    }
  }
  return {};
}

std::vector<BookChange> ChangesBetween(const WordBook& from, const WordBook& to) {
  std::vector<BookChange> changes;
  auto was = from.begin();
  auto now = to.begin();
  while (was != from.end() || now != to.end()) {
    if (now == to.end() || (was != from.end() && (*was).word < (*now).word)) {
      changes.push_back(DeleteChange(std::u16string((*was).word)));
      ++was;
    } else if (was == from.end() || (*now).word < (*was).word) {
      changes.push_back(RestoreChange(*now));
      ++now;
    } else {
      const WordEntryView old = *was;
      const WordEntryView made = *now;
      const std::int64_t by = std::int64_t{made.repeatCount} - old.repeatCount;
      if (by < std::numeric_limits<std::int32_t>::min() ||
          by > std::numeric_limits<std::int32_t>::max()) {
        changes.push_back(DeleteChange(std::u16string(old.word)));  // no count step gets there
        changes.push_back(RestoreChange(made));
      } else if (!(old == made)) {
        BookChange change = RetextChange(old.word, static_cast<std::int32_t>(by), old.yomigana,
                                         old.meaning, made.yomigana, made.meaning);
        change.retext = old.yomigana != made.yomigana || old.meaning != made.meaning;
        changes.push_back(std::move(change));
      }
      ++was;
      ++now;
    }
  }
  return changes;
}

std::vector<BookChange> ApplyChanges(const std::vector<BookChange>& changes, WordBook& book) {
  std::vector<BookChange> opposites;
  for (const BookChange& change : changes) {
    if (std::optional<BookChange> opposite = ApplyChange(change, book).opposite) {
      opposites.push_back(std::move(*opposite));
    }
  }
  return {opposites.rbegin(), opposites.rend()};
}

}  // namespace wordkit
