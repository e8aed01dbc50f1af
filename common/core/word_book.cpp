#include "core/word_book.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <limits>
#include <utility>

namespace wordkit {
namespace {

constexpr std::size_t kBlockFill = 256;  // entries per block when a book is built in bulk
constexpr std::size_t kBlockMax = 512;   // a block that grows past this is split in two

std::int32_t RaisedCount(std::int32_t count) {
  return count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
}

bool WordLess(const WordEntry& a, const WordEntry& b) {
  return a.word < b.word;
}

// Stamps are unique across every book of the process, so that no two different blocks share
// one even when a kept block of one book meets another book.
std::uint64_t NewStamp() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

std::uint64_t WordBook::BlockStamp(std::size_t block) const {
  // A changed block holds 0 until asked: changes cost nothing, the first look gives a stamp.
  std::uint64_t& stamp = blockStamp_[block];
  if (stamp == 0) {
    stamp = NewStamp();
  }
  return stamp;
}

namespace {}  // namespace

WordBook::Spot WordBook::Locate(std::u16string_view word) const {
  if (blocks_.empty()) {
    return {};
  }
  auto block = std::partition_point(blocks_.begin(), blocks_.end(), [&](const auto& b) {
    return std::u16string_view(b.back().word) < word;
  });
  if (block == blocks_.end()) {
    return {blocks_.size() - 1, blocks_.back().size(), false};
  }
  auto entry = std::partition_point(block->begin(), block->end(), [&](const WordEntry& e) {
    return std::u16string_view(e.word) < word;
  });
  return {static_cast<std::size_t>(block - blocks_.begin()),
          static_cast<std::size_t>(entry - block->begin()),
          entry != block->end() && entry->word == word};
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

const WordEntry* WordBook::Find(std::u16string_view word) const {
  Spot spot = Locate(word);
  return spot.found ? &blocks_[spot.block][spot.index] : nullptr;
}

WordEntry& WordBook::EntryAt(const Spot& spot) {
  blockStamp_[spot.block] = 0;
  return blocks_[spot.block][spot.index];
}

const WordEntry& WordBook::At(std::size_t position) const {
  assert(position < count_);
  auto next = std::upper_bound(blockStart_.begin(), blockStart_.end(), position);
  auto block = static_cast<std::size_t>(next - blockStart_.begin()) - 1;
  return blocks_[block][position - blockStart_[block]];
}

void WordBook::InsertAt(const Spot& spot, WordEntry entry) {
  WordBookObserver* observer = observer_.observer;
  if (observer != nullptr) {
    observer->BeforeInsert(InsertionPosition(spot));
  }
  if (blocks_.empty()) {
    blocks_.emplace_back();
    blockStamp_.push_back(0);
  }
  auto& block = blocks_[spot.block];
  block.insert(block.begin() + static_cast<std::ptrdiff_t>(spot.index), std::move(entry));
  blockStamp_[spot.block] = 0;
  ++count_;
  if (block.size() > kBlockMax) {
    auto middle = block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2);
    std::vector<WordEntry> upper(std::make_move_iterator(middle),
                                 std::make_move_iterator(block.end()));
    block.erase(middle, block.end());
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(spot.block) + 1, std::move(upper));
    blockStamp_.insert(blockStamp_.begin() + static_cast<std::ptrdiff_t>(spot.block) + 1, 0);
  }
  RebuildStarts();
  if (observer != nullptr) {
    observer->AfterInsert();
  }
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
    WordEntry& entry = EntryAt(spot);
    entry.repeatCount = RaisedCount(entry.repeatCount);
    return Revised({WordOutcome::Repeated, PositionOf(spot), entry.repeatCount});
  }
  InsertAt(spot,
           WordEntry{std::u16string(word), std::u16string(yomigana), std::u16string(meaning), 1});
  return {WordOutcome::Added, PositionOf(word), 1};
}

WordChange WordBook::ModifyWord(std::u16string_view word, std::u16string_view yomigana,
                                std::u16string_view meaning) {
  Spot spot = Locate(word);
  if (!spot.found) {
    return AddWord(word, yomigana, meaning);
  }
  WordEntry& entry = EntryAt(spot);
  entry.yomigana = yomigana;
  entry.meaning = meaning;
  entry.repeatCount = RaisedCount(entry.repeatCount);
  return Revised({WordOutcome::Modified, PositionOf(spot), entry.repeatCount});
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
  auto& block = blocks_[spot.block];
  block.erase(block.begin() + static_cast<std::ptrdiff_t>(spot.index));
  blockStamp_[spot.block] = 0;
  if (block.empty()) {
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(spot.block));
    blockStamp_.erase(blockStamp_.begin() + static_cast<std::ptrdiff_t>(spot.block));
  }
  --count_;
  RebuildStarts();
  if (observer_.observer != nullptr) {
    observer_.observer->AfterRemove();
  }
  return {position, true};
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
    book.blockStamp_.clear();
    book.count_ = 0;
  });
}

bool WordBook::InsertIfAbsent(WordEntry entry) {
  // A word after every other one (each record of a saved note file) is appended without a
  // search, filling blocks as a bulk build does.
  if (blocks_.empty() || blocks_.back().back().word < entry.word) {
    if (observer_.observer != nullptr) {
      observer_.observer->BeforeInsert(count_);
    }
    if (blocks_.empty() || blocks_.back().size() >= kBlockFill) {
      blocks_.emplace_back().reserve(kBlockFill);
      blockStart_.push_back(count_);
      blockStamp_.push_back(0);
    }
    blocks_.back().push_back(std::move(entry));
    blockStamp_.back() = 0;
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
  InsertAt(spot, std::move(entry));
  return true;
}

void WordBook::AssignInOrder(std::vector<WordEntry> entries) {
  Rebuild([&entries](WordBook& book) { book.AssignSorted(std::move(entries)); });
}

void WordBook::AssignSorted(std::vector<WordEntry> entries) {
  Clear();
  auto outOfOrder = [](const WordEntry& a, const WordEntry& b) { return !(a.word < b.word); };
  if (std::adjacent_find(entries.begin(), entries.end(), outOfOrder) != entries.end()) {
    // A stable sort keeps equal words in file order, so unique() keeps the first of them.
    std::stable_sort(entries.begin(), entries.end(), WordLess);
    entries.erase(
        std::unique(entries.begin(), entries.end(),
                    [](const WordEntry& a, const WordEntry& b) { return a.word == b.word; }),
        entries.end());
  }
  count_ = entries.size();
  blocks_.reserve((count_ + kBlockFill - 1) / kBlockFill);
  for (std::size_t first = 0; first < count_; first += kBlockFill) {
    auto from = entries.begin() + static_cast<std::ptrdiff_t>(first);
    auto to = entries.begin() + static_cast<std::ptrdiff_t>(std::min(first + kBlockFill, count_));
    blocks_.emplace_back(std::make_move_iterator(from), std::make_move_iterator(to));
    blockStamp_.push_back(0);
  }
  RebuildStarts();
}

bool operator==(const WordBook& a, const WordBook& b) {
  return a.count_ == b.count_ && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace wordkit
