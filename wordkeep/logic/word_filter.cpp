// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/logic/word_filter.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <initializer_list>
#include <thread>

#include "core/hangul_to_kana.h"

namespace wordkit {
namespace {

constexpr std::size_t kMostBlockWords = 1024;
constexpr std::size_t kNarrowingGain = 32;
constexpr std::size_t kMostRuns = 8;
constexpr std::size_t kFewestRunBlocks = 64;  // some 16,000 words: fewer are no thread's work

char16_t Folded(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

std::u16string FoldedText(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& unit : folded) {
    unit = Folded(unit);
  }
  return folded;
}

// Eight units at a time: the places where a needle's first unit (in either case) may be are
// found by comparing whole vectors, which a word book's text, mostly other units, passes fast.
using Units = std::uint16_t __attribute__((vector_size(16)));
constexpr std::size_t kLanes = sizeof(Units) / sizeof(std::uint16_t);

Units Splat(char16_t unit) {
  return Units{unit, unit, unit, unit, unit, unit, unit, unit};
}

char16_t Capital(char16_t unit) {
  return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - (u'a' - u'A')) : unit;
}

// Looks for the first of two needles (already folded; the second may be empty) in a haystack.
class NeedleFinder {
 public:
  NeedleFinder(std::u16string_view first, std::u16string_view second)
      : needles_{first, second.empty() ? first : second},
        units_{Splat(first[0]), Splat(Capital(first[0])), Splat(needles_[1][0]),
               Splat(Capital(needles_[1][0]))} {}

  struct Found {
    std::size_t at = std::u16string_view::npos;
    int needle = 0;
  };

  // The first place from `from` on where a needle stands, and which one (the first when both).
  Found Next(std::u16string_view hay, std::size_t from) const {
    std::size_t at = from;
    for (; at + kLanes <= hay.size(); at += kLanes) {
      Units units;
      std::memcpy(&units, hay.data() + at, sizeof units);
      const Units hits =
          (units == units_[0]) | (units == units_[1]) | (units == units_[2]) | (units == units_[3]);
      std::uint64_t halves[2];
      std::memcpy(halves, &hits, sizeof halves);
      if ((halves[0] | halves[1]) == 0) {
        continue;
      }
      for (std::size_t lane = 0; lane < kLanes; ++lane) {
        if (hits[lane] != 0) {
          if (const Found found = At(hay, at + lane); found.at != std::u16string_view::npos) {
            return found;
          }
        }
      }
    }
    for (; at < hay.size(); ++at) {
      if (const Found found = At(hay, at); found.at != std::u16string_view::npos) {
        return found;
      }
    }
    return {};
  }

 private:
  Found At(std::u16string_view hay, std::size_t at) const {
    for (int which = 0; which < 2; ++which) {
      const std::u16string_view needle = needles_[which];
      if (at + needle.size() > hay.size()) {
        continue;
      }
      std::size_t k = 0;
      while (k < needle.size() && Folded(hay[at + k]) == needle[k]) {
        ++k;
      }
      if (k == needle.size()) {
        return {at, which};
      }
    }
    return {};
  }

  std::u16string_view needles_[2];
  Units units_[4];
};

std::size_t FindFolded(std::u16string_view hay, std::u16string_view needle, std::size_t from) {
  return NeedleFinder(needle, {}).Next(hay, from).at;
}

// No field holds these: a text with one finds nothing.
bool Unfindable(std::u16string_view text) {
  return text.find_first_of(u";\r\n") != std::u16string_view::npos;
}

// A text that the count field, digits after an optional '-', could hold.
bool CountLike(std::u16string_view text) {
  return text.find_first_not_of(u"-0123456789") == std::u16string_view::npos;
}

bool Holds(std::u16string_view field, std::u16string_view needle) {
  return FindFolded(field, needle, 0) != std::u16string_view::npos;
}

// Whether [at, at + length) of the block's text lies inside one of the fields.
bool Inside(const char16_t* base, std::size_t at, std::size_t length,
            std::initializer_list<std::u16string_view> fields) {
  for (std::u16string_view field : fields) {
    const auto start = static_cast<std::size_t>(field.data() - base);
    if (at >= start && at + length <= start + field.size()) {
      return true;
    }
  }
  return false;
}

}  // namespace

void WordFilter::SetText(std::u16string_view text) {
  text_ = FoldedText(text);
  const std::u16string kana = HangulToKana(text_);
  kana_ = kana == text_ ? std::u16string() : kana;
}

bool WordFilter::Matches(const WordEntryView& entry) const {
  if (text_.empty()) {
    return true;
  }
  if (Unfindable(text_)) {
    return false;
  }
  if (Holds(entry.word, text_) || Holds(entry.yomigana, text_) || Holds(entry.meaning, text_)) {
    return true;
  }
  return !kana_.empty() && (Holds(entry.word, kana_) || Holds(entry.yomigana, kana_));
}

bool WordFilter::Narrows(std::u16string_view before) const {
  return text_.find(FoldedText(before)) != std::u16string::npos;
}

std::vector<std::uint32_t> WordFilter::FindAfter(const WordBook& book, std::u16string_view before,
                                                 const std::vector<std::uint32_t>& found) const {
  // A word looked at one by one costs some thirty times a word of the whole text searched.
  if (!before.empty() && Narrows(before) && found.size() * kNarrowingGain < book.Count()) {
    return Narrow(book, found);
  }
  return Find(book);
}

std::vector<std::uint32_t> WordFilter::Find(const WordBook& book) const {
  if (text_.empty() || Unfindable(text_)) {
    return {};
  }
  // The blocks in a few runs at once, each on a thread of its own.
  const std::size_t blocks = book.BlockCount();
  const std::size_t runs =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostRuns);
  const std::size_t perRun = std::max<std::size_t>((blocks + runs - 1) / runs, kFewestRunBlocks);
  std::vector<std::vector<std::uint32_t>> found((blocks + perRun - 1) / perRun);
  std::vector<std::thread> threads;
  for (std::size_t run = 1; run < found.size(); ++run) {
    threads.emplace_back([&, run] {
      FindInBlocks(book, run * perRun, std::min(blocks, (run + 1) * perRun), found[run]);
    });
  }
  if (!found.empty()) {
    FindInBlocks(book, 0, std::min(blocks, perRun), found[0]);
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  std::vector<std::uint32_t> all;
  for (std::size_t run = 0; run < found.size(); ++run) {
    if (run == 0) {
      all = std::move(found[0]);
    } else {
      all.insert(all.end(), found[run].begin(), found[run].end());
    }
  }
  return all;
}

void WordFilter::FindInBlocks(const WordBook& book, std::size_t first, std::size_t end,
                              std::vector<std::uint32_t>& found) const {
  // Each block's text is searched as a whole. No field holds a ';' or a line break, so a find
  // of a text without them lies inside one field, and only the count field (digits) must be
  // told apart, and the meaning for the kana. A find marks its record, and the search goes on
  // after it.
  const bool countLike = CountLike(text_);
  const NeedleFinder finder(text_, kana_);
  std::bitset<kMostBlockWords> hit;
  for (std::size_t block = first; block < end; ++block) {
    const std::u16string_view text = book.BlockRecords(block);
    const std::size_t records = book.BlockSize(block);
    hit.reset();
    std::size_t record = 0;
    for (NeedleFinder::Found at = finder.Next(text, 0); at.at != std::u16string_view::npos;
         at = finder.Next(text, at.at)) {
      while (record + 1 < records && book.RecordStart(block, record + 1) <= at.at) {
        ++record;
      }
      const std::size_t next =
          record + 1 < records ? book.RecordStart(block, record + 1) : text.size();
      bool inside = true;
      if (at.needle == 1) {  // the kana: in the word or the reading
        inside = at.at < book.MeaningStart(block, record);
      } else if (countLike) {
        const WordEntryView entry = book.BlockEntry(block, record);
        inside =
            Inside(text.data(), at.at, text_.size(), {entry.word, entry.yomigana, entry.meaning});
      }
      at.at = inside ? next : at.at + 1;
      hit[record] = hit[record] || inside;
    }
    const auto start = static_cast<std::uint32_t>(book.BlockStart(block));
    for (std::size_t r = hit._Find_first(); r < records; r = hit._Find_next(r)) {
      found.push_back(start + static_cast<std::uint32_t>(r));
    }
  }
}

std::vector<std::uint32_t> WordFilter::Narrow(const WordBook& book,
                                              const std::vector<std::uint32_t>& previous) const {
  std::vector<std::uint32_t> found;
  for (const std::uint32_t position : previous) {
    if (Matches(book.At(position))) {
      found.push_back(position);
    }
  }
  return found;
}

}  // namespace wordkit
