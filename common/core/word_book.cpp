// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/word_book.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <functional>
#include <limits>
#include <utility>

namespace wordkit {
namespace {

constexpr std::size_t kBlockFill = 256;  // entries per block when a book is built in bulk
constexpr std::size_t kBlockMax = 512;   // a block that grows past this is split in two

std::int32_t RaisedCount(std::int32_t count) {
  return count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
}

bool WordLess(const WordEntryView& a, const WordEntryView& b) {
  return a.word < b.word;
}

// The count as a note file writes it: an optional '-' and decimal digits.
struct CountText {
  char text[12];
  std::size_t size;
  explicit CountText(std::int32_t count)
      : size(static_cast<std::size_t>(std::to_chars(text, text + sizeof text, count).ptr - text)) {}
};

std::size_t CountLength(std::int32_t count) {
  std::size_t length = count < 0 ? 2 : 1;
  for (auto magnitude = count < 0 ? 0u - static_cast<std::uint32_t>(count)
                                  : static_cast<std::uint32_t>(count);
       magnitude >= 10; magnitude /= 10) {
    ++length;
  }
  return length;
}

// Units of the record "word;yomigana;meaning;count" with its CR LF.
std::size_t RecordLength(const WordEntryView& e) {
  return e.word.size() + e.yomigana.size() + e.meaning.size() + 3 + CountLength(e.repeatCount) + 2;
}

// The count of a record as WriteRecord wrote it.
std::int32_t CountOf(std::u16string_view digits) {
  const bool negative = digits.front() == u'-';
  std::int64_t magnitude = 0;
  for (const char16_t digit : digits.substr(negative ? 1 : 0)) {
    magnitude = magnitude * 10 + (digit - u'0');
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

char16_t* Put(char16_t* out, std::u16string_view text) {
  return std::copy(text.begin(), text.end(), out);
}

}  // namespace

std::u16string& WordBook::BlockText::Own() {
  if (owner_) {
    own_.assign(shared_);
    shared_ = {};
    owner_.reset();
  }
  return own_;
}

std::size_t WordBook::Block::End(std::size_t index) const {
  return index + 1 < records.size() ? records[index + 1].start : text.size();
}

std::u16string_view WordBook::Block::Word(std::size_t index) const {
  const Record& r = records[index];
  return text.View().substr(r.start, r.yomigana - 1 - r.start);
}

WordEntryView WordBook::Block::Entry(std::size_t index) const {
  const Record& r = records[index];
  const std::u16string_view all = text.View();
  const std::size_t countEnd = End(index) - 2;  // before the CR LF
  const std::size_t meaningEnd = all.rfind(u';', countEnd - 1);
  return {all.substr(r.start, r.yomigana - 1 - r.start),
          all.substr(r.yomigana, r.meaning - 1 - r.yomigana),
          all.substr(r.meaning, meaningEnd - r.meaning),
          CountOf(all.substr(meaningEnd + 1, countEnd - meaningEnd - 1))};
}

void WordBook::Block::Splice(std::size_t from, std::size_t to, std::u16string_view added,
                             std::span<const Record> replacing) {
  const std::size_t begin = from < records.size() ? records[from].start : text.size();
  const std::size_t end = to < records.size() ? records[to].start : text.size();
  assert(text.size() - (end - begin) + added.size() <= std::numeric_limits<std::uint32_t>::max());
  text.Own().replace(begin, end - begin, added);
  // Unsigned arithmetic wraps, so a shrinking text shifts the later starts back as well.
  const auto shift = static_cast<std::uint32_t>(added.size() - (end - begin));
  for (std::size_t i = to; i < records.size(); ++i) {
    records[i].start += shift;
    records[i].yomigana += shift;
    records[i].meaning += shift;
  }
  const auto at = records.erase(records.begin() + static_cast<std::ptrdiff_t>(from),
                                records.begin() + static_cast<std::ptrdiff_t>(to));
  const auto inserted = records.insert(at, replacing.begin(), replacing.end());
  const auto base = static_cast<std::uint32_t>(begin);
  std::for_each(inserted, inserted + static_cast<std::ptrdiff_t>(replacing.size()),
                [base](Record& r) {
                  r.start += base;
                  r.yomigana += base;
                  r.meaning += base;
                });
}

namespace {

// Writes the record at `out`, noting in `record` where its fields start counted from `base`.
template <typename Record>
char16_t* WriteRecord(char16_t* out, const WordEntryView& e, std::size_t base, Record& record) {
  char16_t* const first = out;
  auto offset = [&] {
    return static_cast<std::uint32_t>(base + static_cast<std::size_t>(out - first));
  };
  record.start = offset();
  out = Put(out, e.word);
  *out++ = u';';
  record.yomigana = offset();
  out = Put(out, e.yomigana);
  *out++ = u';';
  record.meaning = offset();
  out = Put(out, e.meaning);
  *out++ = u';';
  const CountText count(e.repeatCount);
  out = std::copy(count.text, count.text + count.size, out);
  *out++ = u'\r';
  *out++ = u'\n';
  return out;
}

}  // namespace

WordBook::Spot WordBook::Locate(std::u16string_view word) const {
  if (blocks_.empty()) {
    return {};
  }
  auto block = std::partition_point(blocks_.begin(), blocks_.end(),
                                    [&](const Block& b) { return b.Word(b.size() - 1) < word; });
  if (block == blocks_.end()) {
    return {blocks_.size() - 1, blocks_.back().size(), false};
  }
  std::size_t low = 0;
  std::size_t high = block->size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (block->Word(middle) < word) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return {static_cast<std::size_t>(block - blocks_.begin()), low,
          low < block->size() && block->Word(low) == word};
}

std::size_t WordBook::PositionOf(const Spot& spot) const {
  return spot.found ? blockStart_[spot.block] + spot.index : count_;
}

std::size_t WordBook::InsertionPosition(const Spot& spot) const {
  return blocks_.empty() ? 0 : blockStart_[spot.block] + spot.index;
}

std::size_t WordBook::PositionOf(std::u16string_view word) const {
  return PositionOf(Locate(word));
}

std::optional<WordEntryView> WordBook::Find(std::u16string_view word) const {
  Spot spot = Locate(word);
  if (!spot.found) {
    return std::nullopt;
  }
  return blocks_[spot.block].Entry(spot.index);
}

WordEntryView WordBook::At(std::size_t position) const {
  assert(position < count_);
  auto next = std::upper_bound(blockStart_.begin(), blockStart_.end(), position);
  auto block = static_cast<std::size_t>(next - blockStart_.begin()) - 1;
  return blocks_[block].Entry(position - blockStart_[block]);
}

void WordBook::Rewrite(const Spot& spot, WordEntryView entry) {
  // Written aside first: the entry's texts may lie in the block being changed.
  std::u16string text(RecordLength(entry), u'\0');
  Record record;
  WriteRecord(text.data(), entry, 0, record);
  blocks_[spot.block].Splice(spot.index, spot.index + 1, text, {&record, 1});
}

std::size_t WordBook::InsertAt(const Spot& spot, WordEntryView entry) {
  const std::size_t position = InsertionPosition(spot);
  WordBookObserver* observer = observer_.observer;
  if (observer != nullptr) {
    observer->BeforeInsert(position);
  }
  std::u16string text(RecordLength(entry), u'\0');
  Record record;
  WriteRecord(text.data(), entry, 0, record);
  if (blocks_.empty()) {
    blocks_.emplace_back();
  }
  Block& block = blocks_[spot.block];
  block.Splice(spot.index, spot.index, text, {&record, 1});
  ++count_;
  if (block.size() > kBlockMax) {
    const std::size_t middle = block.size() / 2;
    const std::uint32_t base = block.records[middle].start;
    Block upper;
    upper.text.Own() = block.text.View().substr(base);
    upper.records.assign(block.records.begin() + static_cast<std::ptrdiff_t>(middle),
                         block.records.end());
    for (Record& r : upper.records) {
      r.start -= base;
      r.yomigana -= base;
      r.meaning -= base;
    }
    block.text.Own().erase(base);
    block.records.erase(block.records.begin() + static_cast<std::ptrdiff_t>(middle),
                        block.records.end());
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(spot.block) + 1, std::move(upper));
  }
  RebuildStarts();
  if (observer != nullptr) {
    observer->AfterInsert();
  }
  return position;
}

void WordBook::RebuildStarts() {
  blockStart_.resize(blocks_.size());
  std::size_t start = 0;
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    blockStart_[i] = start;
    start += blocks_[i].size();
  }
}

WordChange WordBook::AddWord(std::u16string_view word, std::u16string_view yomigana,
                             std::u16string_view meaning) {
  if (word.empty()) {
    return {WordOutcome::EmptyWord, count_, 0};
  }
  Spot spot = Locate(word);
  if (spot.found) {
    WordEntryView entry = blocks_[spot.block].Entry(spot.index);
    entry.repeatCount = RaisedCount(entry.repeatCount);
    Rewrite(spot, entry);
    return Revised({WordOutcome::Repeated, PositionOf(spot), entry.repeatCount});
  }
  return {WordOutcome::Added, InsertAt(spot, {word, yomigana, meaning, 1}), 1};
}

WordChange WordBook::ModifyWord(std::u16string_view word, std::u16string_view yomigana,
                                std::u16string_view meaning) {
  Spot spot = Locate(word);
  if (!spot.found) {
    return AddWord(word, yomigana, meaning);
  }
  const WordEntryView old = blocks_[spot.block].Entry(spot.index);
  const std::int32_t count = RaisedCount(old.repeatCount);
  Rewrite(spot, {old.word, yomigana, meaning, count});
  return Revised({WordOutcome::Modified, PositionOf(spot), count});
}

WordRemoval WordBook::DeleteWord(std::u16string_view word) {
  Spot spot = Locate(word);
  if (!spot.found) {
    return {count_, false};
  }
  const std::size_t position = PositionOf(spot);
  if (observer_.observer != nullptr) {
    observer_.observer->BeforeRemove(position);
  }
  Block& block = blocks_[spot.block];
  block.Splice(spot.index, spot.index + 1, {}, {});
  if (block.records.empty()) {
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(spot.block));
  }
  --count_;
  RebuildStarts();
  if (observer_.observer != nullptr) {
    observer_.observer->AfterRemove();
  }
  return {position, true};
}

std::optional<std::size_t> WordBook::Replace(WordEntryView entry) {
  Spot spot = Locate(entry.word);
  if (!spot.found) {
    return std::nullopt;
  }
  Rewrite(spot, entry);
  return Revised({WordOutcome::Modified, PositionOf(spot), entry.repeatCount}).position;
}

WordChange WordBook::Revised(const WordChange& change) {
  if (observer_.observer != nullptr) {
    observer_.observer->Revised(change.position, change.outcome);
  }
  return change;
}

void WordBook::Clear() {
  Rebuild([](WordBook& book) {
    book.blocks_.clear();
    book.blockStart_.clear();
    book.count_ = 0;
  });
}

bool WordBook::InsertIfAbsent(WordEntryView entry) {
  // A word after every other one (each record of a saved note file) is appended without a
  // search, filling blocks as a bulk build does.
  if (blocks_.empty() || blocks_.back().Word(blocks_.back().size() - 1) < entry.word) {
    if (observer_.observer != nullptr) {
      observer_.observer->BeforeInsert(count_);
    }
    std::u16string text(RecordLength(entry), u'\0');
    Record record;
    WriteRecord(text.data(), entry, 0, record);
    if (blocks_.empty() || blocks_.back().size() >= kBlockFill) {
      blocks_.emplace_back().records.reserve(kBlockFill);
      blockStart_.push_back(count_);
    }
    Block& block = blocks_.back();
    block.Splice(block.size(), block.size(), text, {&record, 1});
    ++count_;
    if (observer_.observer != nullptr) {
      observer_.observer->AfterInsert();
    }
    return true;
  }
  Spot spot = Locate(entry.word);
  if (spot.found) {
    return false;
  }
  InsertAt(spot, entry);
  return true;
}

void WordBook::AssignInOrder(std::vector<WordEntryView> entries) {
  Rebuild([&entries](WordBook& book) { book.AssignSorted(std::move(entries)); });
}

void WordBook::AppendInOrder(std::span<const WordEntryView> entries) {
  Rebuild([entries](WordBook& book) { book.AppendBlocks(entries); });
}

void WordBook::AppendInOrder(std::span<const WordEntryView> entries, std::u16string_view source,
                             const std::shared_ptr<const void>& owner) {
  Rebuild([&](WordBook& book) { book.AppendBlocks(entries, source, owner); });
}

namespace {

// Whether the entries lie in `source` one right after the other, each record exactly as
// WriteRecord writes it; then they start at the first word and take `units` units.
bool LieAsWritten(std::span<const WordEntryView> entries, std::u16string_view source,
                  std::size_t units) {
  if (entries.empty() || source.empty()) {
    return false;
  }
  const char16_t* const begin = source.data();
  const char16_t* const end = begin + source.size();
  const char16_t* at = entries.front().word.data();
  const std::less<const char16_t*> before;
  if (before(at, begin) || before(end, at) || static_cast<std::size_t>(end - at) < units) {
    return false;  // the records would not fit inside the source
  }
  for (const WordEntryView& e : entries) {
    if (e.word.data() != at) {
      return false;
    }
    at += e.word.size();
    if (*at++ != u';' || e.yomigana.data() != at) {
      return false;
    }
    at += e.yomigana.size();
    if (*at++ != u';' || e.meaning.data() != at) {
      return false;
    }
    at += e.meaning.size();
    if (*at++ != u';') {
      return false;
    }
    const CountText count(e.repeatCount);
    if (!std::equal(count.text, count.text + count.size, at)) {
      return false;
    }
    at += count.size;
    if (at[0] != u'\r' || at[1] != u'\n') {
      return false;
    }
    at += 2;
  }
  return true;
}

}  // namespace

void WordBook::AppendBlocks(std::span<const WordEntryView> entries, std::u16string_view source,
                            const std::shared_ptr<const void>& owner) {
  assert(std::adjacent_find(entries.begin(), entries.end(),
                            [](const WordEntryView& a, const WordEntryView& b) {
                              return !(a.word < b.word);
                            }) == entries.end());
  assert(entries.empty() || blocks_.empty() ||
         blocks_.back().Word(blocks_.back().size() - 1) < entries.front().word);
  for (std::size_t first = 0; first < entries.size(); first += kBlockFill) {
    const auto run = entries.subspan(first, std::min(kBlockFill, entries.size() - first));
    std::size_t units = 0;
    for (const WordEntryView& e : run) {
      units += RecordLength(e);
    }
    Block& block = blocks_.emplace_back();
    block.records.resize(run.size());
    if (owner && LieAsWritten(run, source, units)) {
      // The records are where the entries' texts already are: only their starts are noted.
      const char16_t* const origin = run.front().word.data();
      block.text = BlockText({origin, units}, owner);
      for (std::size_t i = 0; i < run.size(); ++i) {
        Record& r = block.records[i];
        r.start = static_cast<std::uint32_t>(run[i].word.data() - origin);
        r.yomigana = static_cast<std::uint32_t>(run[i].yomigana.data() - origin);
        r.meaning = static_cast<std::uint32_t>(run[i].meaning.data() - origin);
      }
    } else {
      std::u16string& text = block.text.Own();
      text.resize(units);
      char16_t* out = text.data();
      for (std::size_t i = 0; i < run.size(); ++i) {
        out =
            WriteRecord(out, run[i], static_cast<std::size_t>(out - text.data()), block.records[i]);
      }
    }
    blockStart_.push_back(count_);
    count_ += run.size();
  }
}

void WordBook::AssignSorted(std::vector<WordEntryView> entries) {
  auto outOfOrder = [](const WordEntryView& a, const WordEntryView& b) {
    return !(a.word < b.word);
  };
  if (std::adjacent_find(entries.begin(), entries.end(), outOfOrder) != entries.end()) {
    // A stable sort keeps equal words in given order, so unique() keeps the first of them.
    std::stable_sort(entries.begin(), entries.end(), WordLess);
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const WordEntryView& a, const WordEntryView& b) {
                                return a.word == b.word;
                              }),
                  entries.end());
  }
  // Built aside: the entries may point into this book.
  WordBook built;
  built.blocks_.reserve((entries.size() + kBlockFill - 1) / kBlockFill);
  built.AppendBlocks(entries);
  blocks_ = std::move(built.blocks_);
  blockStart_ = std::move(built.blockStart_);
  count_ = built.count_;
}

bool operator==(const WordBook& a, const WordBook& b) {
  return a.count_ == b.count_ && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace wordkit
