// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/book_merge.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

namespace wordkit {
namespace {

std::int32_t Clamped(std::int64_t count) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      count, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool SameTexts(const WordEntryView& a, const WordEntryView& b) {
  return a.yomigana == b.yomigana && a.meaning == b.meaning;
}

// Walks one book in order, handing out the entry of each word asked for in ascending order.
// The entry at hand is read once (a book reads a record's count from its text).
class Walk {
 public:
  explicit Walk(const WordBook* book) {
    if (book != nullptr) {
      at_ = book->begin();
      end_ = book->end();
      Read();
    }
  }
  bool Done() const { return at_ == end_; }
  std::u16string_view Word() const { return current_.word; }
  // The entry of `word` when it is the next one, which is then passed.
  std::optional<WordEntryView> Take(std::u16string_view word) {
    if (Done() || current_.word != word) {
      return std::nullopt;
    }
    const WordEntryView entry = current_;
    ++at_;
    Read();
    return entry;
  }

 private:
  void Read() {
    if (!Done()) {
      current_ = *at_;
    }
  }

  WordBook::const_iterator at_;
  WordBook::const_iterator end_;
  WordEntryView current_;
};

MergeConflict Conflict(const WordEntryView& kept, const WordEntryView* lost) {
  MergeConflict conflict{std::u16string(kept.word),
                         std::u16string(kept.yomigana),
                         std::u16string(kept.meaning),
                         lost == nullptr,
                         {},
                         {}};
  if (lost != nullptr) {
    conflict.lostYomigana = lost->yomigana;
    conflict.lostMeaning = lost->meaning;
  }
  return conflict;
}

class Merger {
 public:
  Merger(const WordBook* base, MergeSide ours, MergeSide theirs)
      : haveBase_(base != nullptr),
        theirsNewer_(theirs.modifiedNs > ours.modifiedNs),
        base_(base),
        ours_(&ours.book),
        theirs_(&theirs.book) {}

  BookMerge Run() {
    std::vector<WordEntryView> entries;
    while (!base_.Done() || !ours_.Done() || !theirs_.Done()) {
      const std::u16string_view word = Smallest();
      const std::optional<WordEntryView> b = base_.Take(word);
      const std::optional<WordEntryView> o = ours_.Take(word);
      const std::optional<WordEntryView> t = theirs_.Take(word);
      if (std::optional<WordEntryView> merged = haveBase_ ? ThreeWay(b, o, t) : Union(o, t)) {
        entries.push_back(*merged);
      }
    }
    BookMerge merge;
    merge.book.AppendInOrder(entries);
    merge.conflicts = std::move(conflicts_);
    return merge;
  }

 private:
  std::u16string_view Smallest() const {
    std::optional<std::u16string_view> smallest;
    for (const Walk* walk : {&base_, &ours_, &theirs_}) {
      if (!walk->Done() && (!smallest || walk->Word() < *smallest)) {
        smallest = walk->Word();
      }
    }
    return *smallest;
  }

  // The merged entry of a word with a base book, or nothing when it goes.
  std::optional<WordEntryView> ThreeWay(const std::optional<WordEntryView>& b,
                                        const std::optional<WordEntryView>& o,
                                        const std::optional<WordEntryView>& t) {
    if (!o && !t) {
      return std::nullopt;
    }
    if (!o || !t) {
      const WordEntryView& present = o ? *o : *t;
      if (!b) {
        return present;  // added on one side
      }
      if (present == *b) {
        return std::nullopt;  // deleted on the other side, unchanged here
      }
      conflicts_.push_back(Conflict(present, nullptr));
      return present;
    }
    const std::int64_t baseCount = b ? b->repeatCount : 0;
    WordEntryView merged = *o;
    if (b && SameTexts(*o, *b)) {
      merged = *t;
    } else if (!(b && SameTexts(*t, *b)) && !SameTexts(*o, *t)) {
      merged = Newer(*o, *t);
    }
    merged.repeatCount = Clamped(std::int64_t{o->repeatCount} + t->repeatCount - baseCount);
    return merged;
  }

  // Without a base: every word is kept.
  WordEntryView Union(const std::optional<WordEntryView>& o,
                      const std::optional<WordEntryView>& t) {
    if (!o || !t) {
      return o ? *o : *t;
    }
    WordEntryView merged = SameTexts(*o, *t) ? *o : Newer(*o, *t);
    merged.repeatCount = std::max(o->repeatCount, t->repeatCount);
    return merged;
  }

  // The newer side's entry of a word both changed, the other's texts told as lost.
  WordEntryView Newer(const WordEntryView& o, const WordEntryView& t) {
    const WordEntryView& kept = theirsNewer_ ? t : o;
    const WordEntryView& lost = theirsNewer_ ? o : t;
    conflicts_.push_back(Conflict(kept, &lost));
    return kept;
  }

  bool haveBase_;
  bool theirsNewer_;
  Walk base_;
  Walk ours_;
  Walk theirs_;
  std::vector<MergeConflict> conflicts_;
};

// Fills the report's added, changed and deleted words from the book before and after.
void Describe(const WordBook& before, const WordBook& after, BookMergeReport& report) {
  std::vector<std::u16string_view> conflicted;
  for (const MergeConflict& conflict : report.changedBothWays) {
    conflicted.push_back(conflict.word);
  }
  std::sort(conflicted.begin(), conflicted.end());
  const auto isConflict = [&](std::u16string_view word) {
    return std::binary_search(conflicted.begin(), conflicted.end(), word);
  };
  Walk was(&before);
  Walk now(&after);
  while (!was.Done() || !now.Done()) {
    const std::u16string_view word =
        was.Done() ? now.Word() : (now.Done() ? was.Word() : std::min(was.Word(), now.Word()));
    const std::optional<WordEntryView> old = was.Take(word);
    const std::optional<WordEntryView> merged = now.Take(word);
    if (isConflict(word)) {
      continue;
    }
    if (!old) {
      report.added.push_back(merged->ToEntry());
    } else if (!merged) {
      report.deleted.push_back(old->ToEntry());
    } else if (!(*old == *merged)) {
      report.changed.push_back(merged->ToEntry());
    }
  }
}

}  // namespace

BookMerge MergeBooks(const WordBook* base, MergeSide ours, MergeSide theirs) {
  return Merger(base, ours, theirs).Run();
}

CopiesMerge MergeCopies(const WordBook* base, MergeSide ours, std::span<const MergeSide> copies) {
  std::vector<const MergeSide*> oldestFirst;
  for (const MergeSide& copy : copies) {
    oldestFirst.push_back(&copy);
  }
  std::stable_sort(
      oldestFirst.begin(), oldestFirst.end(),
      [](const MergeSide* a, const MergeSide* b) { return a->modifiedNs < b->modifiedNs; });
  CopiesMerge result;
  const WordBook* current = &ours.book;
  std::int64_t newest = ours.modifiedNs;
  for (const MergeSide* copy : oldestFirst) {
    BookMerge merged = MergeBooks(base, {*current, newest}, *copy);
    result.book = std::move(merged.book);  // `current` was ours or the merge before
    current = &result.book;
    newest = std::max(newest, copy->modifiedNs);
    for (MergeConflict& conflict : merged.conflicts) {
      result.report.changedBothWays.push_back(std::move(conflict));
    }
  }
  if (copies.empty()) {
    result.book = ours.book;
  }
  // Every side that lost a word is told, each beside what the book holds in the end.
  std::stable_sort(result.report.changedBothWays.begin(), result.report.changedBothWays.end(),
                   [](const MergeConflict& a, const MergeConflict& b) { return a.word < b.word; });
  for (MergeConflict& conflict : result.report.changedBothWays) {
    if (const std::optional<WordEntryView> kept = result.book.Find(conflict.word)) {
      conflict.yomigana = kept->yomigana;
      conflict.meaning = kept->meaning;
    }
  }
  Describe(ours.book, result.book, result.report);
  return result;
}

bool BookHolds(const WordBook& book, const WordBook& copy) {
  Walk held(&book);
  for (const WordEntryView entry : copy) {
    while (!held.Done() && held.Word() < entry.word) {
      held.Take(held.Word());
    }
    const std::optional<WordEntryView> found = held.Take(entry.word);
    if (!found || !SameTexts(*found, entry) || found->repeatCount < entry.repeatCount) {
      return false;
    }
  }
  return true;
}

}  // namespace wordkit
