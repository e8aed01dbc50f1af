// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morpheme_reading.h"

#include <algorithm>

#include "core/compound_sound.h"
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

// The morphemes read in the given forms, numbers and counters by the counting rules.
PathReading ReadForms(const std::vector<Morpheme>& morphemes,
                      const std::vector<MorphemeForm>& forms) {
  PathReading path;
  path.readings = {u""};
  for (std::size_t i = 0; i < morphemes.size();) {
    const Morpheme& morpheme = morphemes[i];
    const MorphemeForm& form = forms[i];
    if (morpheme.numeral || IsNanCounter(morpheme)) {
      // The number's morphemes together, then the counter of one or two morphemes after them;
      // 何 (なん) counts as a number of its own, whether the dictionary calls it one or not.
      const bool nan = IsNanCounter(morpheme);
      std::size_t end = nan ? i + 1 : i;
      std::u16string numeral;
      while (!nan && end < morphemes.size() && morphemes[end].numeral) {
        numeral += morphemes[end++].surface;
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
        // A number of one word before a word that is no counter: as the dictionary reads it
        // there (一紙 いっし, 一袋 ひとふくろ).
        const bool asRead =
            counter.empty() && !nan && end == i + 1 && !form.reading.empty() &&
            !CutShort(form.reading + (end < forms.size() ? forms[end].reading : u""));
        const std::vector<std::u16string> counted =
            asRead ? std::vector<std::u16string>() : CountedReadings(value, counter);
        if (!counted.empty()) {
          Extend(path.readings, counted);
          path.pronunciation += LongVowelMarks(counted.front());
          i = counterEnd;
          continue;
        }
      }
    }
    if (form.reading.empty()) {
      return {};
    }
    Extend(path.readings, {form.reading});
    path.pronunciation += form.pronunciation.empty() ? form.reading : form.pronunciation;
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

}  // namespace

bool IsUnlikelyAnalysis(const std::vector<Morpheme>& morphemes) {
  if (morphemes.size() < 2) {
    return false;
  }
  const bool nameInside =
      std::any_of(morphemes.begin(), morphemes.end(), [](const Morpheme& morpheme) {
        return morpheme.part == WordPart::kGivenName && morpheme.surface.size() == 1;
      });
  const auto oneKanji = [](const Morpheme& morpheme) {
    return morpheme.surface.size() == 1 && IsKanji(morpheme.surface.front()) && !morpheme.numeral;
  };
  const bool mixedPair = morphemes.size() == 2 && oneKanji(morphemes[0]) &&
                         oneKanji(morphemes[1]) &&
                         morphemes[0].origin != WordOrigin::kMixedOrOther &&
                         morphemes[1].origin != WordOrigin::kMixedOrOther &&
                         morphemes[0].origin != morphemes[1].origin;
  return nameInside || mixedPair;
}

PathReading ReadPath(const std::vector<Morpheme>& morphemes) {
  PathReading joined = ReadForms(morphemes, CompoundForms(morphemes));
  // The forms the dictionary chose, but for a changed first sound, which no word has.
  std::vector<MorphemeForm> chosen;
  for (const Morpheme& morpheme : morphemes) {
    chosen.push_back(chosen.empty() ? WordStartForm(morpheme)
                                    : MorphemeForm{morpheme.reading, morpheme.pronunciation});
  }
  const PathReading given = ReadForms(morphemes, chosen);
  if (joined.readings.empty()) {
    return given;
  }
  for (const std::u16string& reading : given.readings) {
    if (joined.readings.size() < kMostReadings &&
        std::find(joined.readings.begin(), joined.readings.end(), reading) ==
            joined.readings.end()) {
      joined.readings.push_back(reading);
    }
  }
  return joined;
}

}  // namespace wordkit
