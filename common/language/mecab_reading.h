// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "seams/reading_offer.h"

namespace wordkit::language {

// Readings from MeCab with UniDic (Debian's unidic-mecab), named to MeCab outright so that
// neither /etc/mecabrc nor a user's ~/.mecabrc chooses another dictionary; loaded on the first
// word. A dictionary that is missing, or not in UTF-8, offers nothing.
class MecabReading : public ReadingOffer {
 public:
  static constexpr const char* kDictionaryFolder = "/var/lib/mecab/dic/unidic";
  // How far (in the dictionary's cost units) another analysis may lie from the best one and still
  // have its reading offered: where the analysis is unsure.
  static constexpr long kOfferMargin = 10000;

  explicit MecabReading(std::string dictionaryFolder = kDictionaryFolder,
                        long offerMargin = kOfferMargin);
  ~MecabReading() override;
  std::vector<std::u16string> OfferReadings(std::u16string_view word) override;
  std::u16string Pronunciation(std::u16string_view word, std::u16string_view kana) override;
  // Whether the dictionary could be loaded (it is, at the first call of this or the above).
  bool Available();

 private:
  struct Analysis;
  struct Tagger;
  // Every reading of the text's likeliest analyses, each with its pronunciation, best first.
  std::vector<Analysis> Analyse(std::u16string_view text, long margin);

  std::string folder_;
  long margin_;
  std::unique_ptr<Tagger> tagger_;
  bool tried_ = false;
};

}  // namespace wordkit::language
