// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/word_entry.h"

namespace wordkit {

enum class WordOutcome { Added, Repeated, Modified, EmptyWord };

struct WordChange {
  WordOutcome outcome = WordOutcome::EmptyWord;
  std::size_t position = 0;      // row of the word after the change; unset for EmptyWord
  std::int32_t repeatCount = 0;  // the word's count after the change
};

struct WordRemoval {
  std::size_t position = 0;  // row the word had, or Count() when it was absent
  bool removed = false;
};

// Texts shown to the user for the outcomes above.
inline constexpr std::u16string_view kEnterWordMessage = u"단어를 입력하세요";
inline constexpr std::u16string_view kSameWordMessage = u"같은 단어가 있습니다.";

// Told of each change of a book as it happens, with the rows it touches, so that a list shown
// over the book can keep its rows in step without knowing the book's rules.
class WordBookObserver {
 public:
  virtual void BeforeInsert(std::size_t position) = 0;
  virtual void AfterInsert() = 0;
  // The word's count was raised (Repeated), or its reading, meaning and count replaced.
  virtual void Revised(std::size_t position, WordOutcome outcome) = 0;
  virtual void BeforeRemove(std::size_t position) = 0;
  virtual void AfterRemove() = 0;
  // Around a change of the whole book (clearing, refilling).
  virtual void BeforeReset() = 0;
  virtual void AfterReset() = 0;

 protected:
  ~WordBookObserver() = default;
};

// The words of a word book in ascending order of their UTF-16 code units, each word at
// most once. Positions are row numbers: the position of an absent word is Count().
//
// Entries live in sorted blocks of bounded size, so a single add, modify, delete or
// position lookup costs a few block-sized moves and two binary searches even for books
// of hundreds of thousands of words. Each block keeps its records as one text that is exactly
// their records in a note file ("word;yomigana;meaning;count" each ended by CR LF), with a
// small index of where each record's fields start: the book costs little more than its file,
// and a save writes the blocks' texts as they are. A block may take its text from the bytes of
// the file it was read from, which it then shares instead of holding a copy; its first change
// gives it a text of its own.
//
// The views that At, Find and iteration give point into the book: any change of the book
// leaves them dangling.
class WordBook {
 public:
  class const_iterator;

  WordBook() = default;

  // One observer at a time; nullptr for none. A copy of the book is watched by nobody, and
  // assigning a whole book to a watched one is not announced: change it through Rebuild.
  void Watch(WordBookObserver* observer) { observer_.observer = observer; }

  std::size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  std::size_t PositionOf(std::u16string_view word) const;
  std::optional<WordEntryView> Find(std::u16string_view word) const;
  WordEntryView At(std::size_t position) const;

  // The texts given may point into this book.
  WordChange AddWord(std::u16string_view word, std::u16string_view yomigana,
                     std::u16string_view meaning);
  WordChange ModifyWord(std::u16string_view word, std::u16string_view yomigana,
                        std::u16string_view meaning);
  WordRemoval DeleteWord(std::u16string_view word);
  // Gives a stored word the reading, meaning and count of `entry`, heard as the word revised;
  // its position, or nothing when the word is absent. The texts may point into this book.
  std::optional<std::size_t> Replace(WordEntryView entry);
  void Clear();
  // Stores the entry unless its word is present; returns whether it was stored.
  bool InsertIfAbsent(WordEntryView entry);
  // Clear, then InsertIfAbsent of every entry in the given order (the first of equal words
  // wins), heard by an observer as one reset. Linear when the entries already come sorted, as
  // every saved note file does. The entries may point into this book.
  void AssignInOrder(std::vector<WordEntryView> entries);
  // Appends entries whose words come in strictly ascending order after every word of the
  // book (the records of a saved note file), heard by an observer as one reset.
  void AppendInOrder(std::span<const WordEntryView> entries);
  // The same for entries read from `source`: where a whole block's records lie in it one after
  // the other, each exactly as the book would write it, the block shares them, keeping
  // `owner` alive, instead of copying them.
  void AppendInOrder(std::span<const WordEntryView> entries, std::u16string_view source,
                     const std::shared_ptr<const void>& owner);
  // Runs a change of the whole book (a note file decoded into it) that the observer hears of
  // as one reset rather than word by word.
  template <typename Fill>
  void Rebuild(Fill&& fill) {
    WordBookObserver* observer = observer_.observer;
    if (observer != nullptr) {
      observer->BeforeReset();
    }
    observer_.observer = nullptr;
    fill(*this);
    observer_.observer = observer;
    if (observer != nullptr) {
      observer->AfterReset();
    }
  }

  const_iterator begin() const;
  const_iterator end() const;

  // The note file records of the entries, by block in book order: each is the UTF-16 text of
  // the block's records, every one of them ended by CR LF.
  std::size_t BlockCount() const { return blocks_.size(); }
  std::u16string_view BlockRecords(std::size_t block) const { return blocks_[block].text.View(); }
  // The position of a block's first word, and how many it holds.
  std::size_t BlockStart(std::size_t block) const { return blockStart_[block]; }
  std::size_t BlockSize(std::size_t block) const { return blocks_[block].size(); }
  // Where in the block's text a record starts and its meaning starts, and its entry.
  std::size_t RecordStart(std::size_t block, std::size_t index) const {
    return blocks_[block].records[index].start;
  }
  std::size_t MeaningStart(std::size_t block, std::size_t index) const {
    return blocks_[block].records[index].meaning;
  }
  WordEntryView BlockEntry(std::size_t block, std::size_t index) const {
    return blocks_[block].Entry(index);
  }

  friend bool operator==(const WordBook& a, const WordBook& b);

 private:
  // Where one record's fields start in its block's text. The count is read from the text
  // itself, after the record's last ';': a big book holds one index per word.
  struct Record {
    std::uint32_t start = 0;
    std::uint32_t yomigana = 0;
    std::uint32_t meaning = 0;
  };
  // A block's records: units it owns, or units it shares with what it was read from.
  class BlockText {
   public:
    BlockText() = default;
    BlockText(std::u16string_view shared, std::shared_ptr<const void> owner)
        : shared_(shared), owner_(std::move(owner)) {}
    std::u16string_view View() const { return owner_ ? shared_ : std::u16string_view(own_); }
    std::size_t size() const { return View().size(); }
    // The units as the block's own, copied from the shared ones the first time.
    std::u16string& Own();

   private:
    std::u16string own_;
    std::u16string_view shared_;
    std::shared_ptr<const void> owner_;
  };

  struct Block {
    BlockText text;
    std::vector<Record> records;

    std::size_t size() const { return records.size(); }
    std::size_t End(std::size_t index) const;  // where the record after it starts
    std::u16string_view Word(std::size_t index) const;
    WordEntryView Entry(std::size_t index) const;
    // Replaces the text of records [from, to) by `records`, shifting the later starts.
    void Splice(std::size_t from, std::size_t to, std::u16string_view text,
                std::span<const Record> records);
  };

  struct Spot {
    std::size_t block = 0;
    std::size_t index = 0;  // inside the block
    bool found = false;
  };

  // Keeps the observer with its book: copies and moves of the book start unwatched.
  struct ObserverLink {
    WordBookObserver* observer = nullptr;
    ObserverLink() = default;
    ObserverLink(const ObserverLink&) {}
    ObserverLink& operator=(const ObserverLink&) { return *this; }
  };

  Spot Locate(std::u16string_view word) const;
  std::size_t InsertionPosition(const Spot& spot) const;
  WordChange Revised(const WordChange& change);
  void AssignSorted(std::vector<WordEntryView> entries);
  void AppendBlocks(std::span<const WordEntryView> entries, std::u16string_view source = {},
                    const std::shared_ptr<const void>& owner = nullptr);
  std::size_t PositionOf(const Spot& spot) const;
  // Writes the entry's record anew in place.
  void Rewrite(const Spot& spot, WordEntryView entry);
  std::size_t InsertAt(const Spot& spot, WordEntryView entry);
  void RebuildStarts();

  std::vector<Block> blocks_;            // never an empty block
  std::vector<std::size_t> blockStart_;  // position of each block's first entry
  std::size_t count_ = 0;
  ObserverLink observer_;
};

class WordBook::const_iterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = WordEntryView;
  using difference_type = std::ptrdiff_t;
  using reference = WordEntryView;
  struct pointer {
    WordEntryView entry;
    const WordEntryView* operator->() const { return &entry; }
  };

  const_iterator() = default;
  reference operator*() const { return (*blocks_)[block_].Entry(index_); }
  pointer operator->() const { return {**this}; }
  const_iterator& operator++() {
    if (++index_ == (*blocks_)[block_].size()) {
      ++block_;
      index_ = 0;
    }
    return *this;
  }
  const_iterator operator++(int) {
    const_iterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const const_iterator& a, const const_iterator& b) {
    return a.block_ == b.block_ && a.index_ == b.index_;
  }

 private:
  friend class WordBook;
  const_iterator(const std::vector<Block>* blocks, std::size_t block)
      : blocks_(blocks), block_(block) {}

  const std::vector<Block>* blocks_ = nullptr;
  std::size_t block_ = 0;
  std::size_t index_ = 0;
};

inline WordBook::const_iterator WordBook::begin() const {
  return const_iterator(&blocks_, 0);
}
inline WordBook::const_iterator WordBook::end() const {
  return const_iterator(&blocks_, blocks_.size());
}

}  // namespace wordkit
