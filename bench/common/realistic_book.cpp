// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/common/realistic_book.h"

#include <random>
#include <string>

namespace wordkit::bench {
namespace {

constexpr char16_t kHiraganaFirst = u'ぁ', kHiraganaLast = u'ゖ';
constexpr char16_t kKanjiFirst = u'一', kKanjiLast = u'龥';
constexpr char16_t kHangulFirst = u'가', kHangulLast = u'힣';

class TextMaker {
 public:
  explicit TextMaker(unsigned seed) : random_(seed) {}

  std::u16string Word() {
    std::u16string w;
    bool kanji = Between(0, 1) == 0;
    for (int n = Between(1, 6); n > 0; --n) {
      w += kanji && Between(0, 3) != 0 ? Unit(kKanjiFirst, kKanjiLast)
                                       : Unit(kHiraganaFirst, kHiraganaLast);
    }
    return w;
  }

  std::u16string Reading() {
    std::u16string r;
    for (int n = Between(2, 8); n > 0; --n) {
      r += Unit(kHiraganaFirst, kHiraganaLast);
    }
    return r;
  }

  std::u16string Meaning() {
    std::u16string m;
    for (int n = Between(5, 30); n > 0; --n) {
      m += Unit(kHangulFirst, kHangulLast);
      if (n > 1 && Between(0, 3) == 0) {
        m += u' ';
      }
    }
    return m;
  }

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  char16_t Unit(char16_t low, char16_t high) { return static_cast<char16_t>(Between(low, high)); }

  std::mt19937 random_;
};

}  // namespace

WordBook MakeRealisticBook(std::size_t words, unsigned seed) {
  TextMaker maker(seed);
  WordBook book;
  while (book.Count() < words) {
    book.InsertIfAbsent({maker.Word(), maker.Reading(), maker.Meaning(), maker.Between(1, 50)});
  }
  return book;
}

}  // namespace wordkit::bench
