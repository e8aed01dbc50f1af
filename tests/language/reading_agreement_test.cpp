// SPDX-License-Identifier: GPL-3.0-or-later
// The offered readings against a dictionary that the kit never reads: SKK's large dictionary
// (Debian's skkdic), on a sample of its words written with two jōyō kanji or more.
#include <gtest/gtest.h>

#include "core/utf.h"
#include "language/mecab_reading.h"
#include "tests/support/skk_words.h"

namespace wordkit::language {
namespace {

TEST(ReadingAgreement, TheOffersAgreeWithSkksDictionary) {
  const std::set<char32_t> joyo = test_support::JoyoKanji();
  ASSERT_EQ(joyo.size(), 2136u);
  const auto words = test_support::SkkJoyoWords(joyo);
  ASSERT_GT(words.size(), 100000u);
  const std::vector<std::u16string> sample = test_support::DrawWords(words, 5000, 29);

  MecabReading mecab;
  ASSERT_TRUE(mecab.Available());
  std::size_t first = 0, any = 0;
  for (const std::u16string& word : sample) {
    const std::set<std::u16string>& known = words.at(word);
    const std::vector<std::u16string> offers = mecab.OfferReadings(word);
    ASSERT_LE(offers.size(), 3u);
    first += !offers.empty() && known.count(offers.front());
    any += std::any_of(offers.begin(), offers.end(),
                       [&](const std::u16string& offer) { return known.count(offer) > 0; });
  }
  const double firstShare = 100.0 * double(first) / double(sample.size());
  const double anyShare = 100.0 * double(any) / double(sample.size());
  RecordProperty("first", std::to_string(firstShare));
  RecordProperty("any", std::to_string(anyShare));
  std::printf("agreement of %zu words: first offer %.1f %%, any of three %.1f %%\n", sample.size(),
              firstShare, anyShare);
  // Measured: 89.4 % and 95.1 % (MeCab with IPAdic, as before: 83.5 % and 89.5 %).
  EXPECT_GE(firstShare, 89.0);
  EXPECT_GE(anyShare, 95.0);
}

}  // namespace
}  // namespace wordkit::language
