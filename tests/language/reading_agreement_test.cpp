// SPDX-License-Identifier: GPL-3.0-or-later
// The offered readings against a dictionary that the kit never reads: SKK's large dictionary
// (Debian's skkdic), on samples of its words written with two jōyō kanji or more.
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

  MecabReading mecab;
  ASSERT_TRUE(mecab.Available());
  const auto offers = [&](const std::u16string& word) {
    std::vector<std::u16string> readings = mecab.OfferReadings(word);
    EXPECT_LE(readings.size(), 3u) << ToUtf8(word);
    return readings;
  };
  const test_support::Agreement tuned =
      test_support::AgreementOf(test_support::TuningSample(words), words, offers);
  const test_support::Agreement heldOut =
      test_support::AgreementOf(test_support::HeldOutSample(words), words, offers);
  for (const auto& [name, agreement] :
       {std::pair{"tuned", tuned}, std::pair{"held out", heldOut}}) {
    RecordProperty(std::string(name) + " first", std::to_string(agreement.FirstShare()));
    RecordProperty(std::string(name) + " any", std::to_string(agreement.AnyShare()));
    std::printf(
        "agreement on the %s sample of %zu words: first offer %zu (%.1f %%), any of three "
        "%zu (%.1f %%)\n",
        name, agreement.words, agreement.first, agreement.FirstShare(), agreement.any,
        agreement.AnyShare());
  }
  // The sample the joining rules were tuned on, as far as they reach on it (90.7 % and 95.5 %;
  // MeCab with IPAdic, as before: 83.5 % and 89.5 %) ...
  EXPECT_GE(tuned.first, 4537u);
  EXPECT_GE(tuned.any, 4777u);
  // ... and on one they were not tuned on, as far as a learner needs (measured: 90.7 % and
  // 95.8 %).
  EXPECT_GE(heldOut.FirstShare(), 90.0);
  EXPECT_GE(heldOut.AnyShare(), 95.0);
}

}  // namespace
}  // namespace wordkit::language
