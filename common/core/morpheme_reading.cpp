// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morpheme_reading.h"

#include <algorithm>

#include "core/kana_text.h"
#include "core/numeral_reading.h"

namespace wordkit {
namespace {

constexpr std::size_t kMostReadings = 3;

// っ stands before a k, s, t or p sound only, and never ends a word: a reading that breaks this
// is one the dictionary cut out of a longer form (絶っ of 絶った).
bool CutShort(std::u16string_view reading) {
  static constexpr std::u16string_view kAfterSmallTsu =
      u"かきくけこさしすせそたちつてとぱぴぷぺぽきゃしゃちゃぴゃ";
  for (std::size_t i = 0; i < reading.size(); ++i) {
    if (reading[i] != u'っ') {
      continue;
    }
    if (i + 1 == reading.size() ||
        kAfterSmallTsu.find(reading[i + 1]) == std::u16string_view::npos) {
      return true;
    }
  }
  return false;
}

bool IsNanCounter(const Morpheme& morpheme) {
  return morpheme.surface == u"何";
}

// Every reading of the first part with every reading of the rest, the first ones first.
void Extend(std::vector<std::u16string>& readings, const std::vector<std::u16string>& parts) {
  std::vector<std::u16string> longer;
  for (const std::u16string& reading : readings) {
    for (const std::u16string& part : parts) {
      if (longer.size() < kMostReadings) {
        longer.push_back(reading + part);
      }
    }
  }
  readings = std::move(longer);
}

}  // namespace

PathReading ReadPath(const std::vector<Morpheme>& morphemes) {
  PathReading path;
  path.readings = {u""};
  for (std::size_t i = 0; i < morphemes.size();) {
    const Morpheme& morpheme = morphemes[i];
    if (morpheme.numeral || IsNanCounter(morpheme)) {
      // The number's morphemes together, then the counter of one or two morphemes after them.
      std::size_t end = i;
      std::u16string numeral;
      while (end < morphemes.size() && morphemes[end].numeral) {
        numeral += morphemes[end++].surface;
      }
      const bool nan = end == i;
      if (nan) {
        ++end;
      }
      const std::optional<std::int64_t> value = nan ? std::nullopt : NumeralValue(numeral);
      if (nan || value) {
        std::u16string counter;
        std::size_t counterEnd = end;
        for (std::size_t take = 2; take >= 1 && counterEnd == end; --take) {
          if (end + take > morphemes.size()) {
            continue;
          }
          std::u16string joined;
          for (std::size_t k = end; k < end + take; ++k) {
            joined += morphemes[k].surface;
          }
          if (IsKnownCounter(joined)) {
            counter = joined;
            counterEnd = end + take;
          }
        }
        const std::vector<std::u16string> counted = CountedReadings(value, counter);
        if (!counted.empty()) {
          Extend(path.readings, counted);
          path.pronunciation += LongVowelMarks(counted.front());
          i = counterEnd;
          continue;
        }
      }
    }
    if (morpheme.reading.empty()) {
      return {};
    }
    Extend(path.readings, {morpheme.reading});
    path.pronunciation +=
        morpheme.pronunciation.empty() ? morpheme.reading : morpheme.pronunciation;
    ++i;
  }
  // A word of its own may end in っ (あっ); one the dictionary cut out of a longer form may not.
  const bool endsInSmallTsu =
      !morphemes.empty() && !morphemes.back().surface.empty() &&
      (morphemes.back().surface.back() == u'っ' || morphemes.back().surface.back() == u'ッ');
  const auto cut = [&](const std::u16string& reading) {
    return CutShort(endsInSmallTsu ? std::u16string_view(reading).substr(0, reading.size() - 1)
                                   : std::u16string_view(reading));
  };
  if (path.readings.front().empty() || cut(path.readings.front())) {
    return {};
  }
  std::erase_if(path.readings, cut);
  return path;
}

}  // namespace wordkit
