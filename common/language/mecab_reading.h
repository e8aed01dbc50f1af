// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "seams/reading_offer.h"

namespace wordkit::language {

// Readings from MeCab with the system's dictionary (/etc/mecabrc), loaded on the first word.
// Without MeCab's dictionary it offers nothing.
class MecabReading : public ReadingOffer {
 public:
  MecabReading();
  ~MecabReading() override;
  std::u16string OfferReading(std::u16string_view word) override;

 private:
  struct Tagger;
  std::unique_ptr<Tagger> tagger_;
  bool tried_ = false;
};

}  // namespace wordkit::language
