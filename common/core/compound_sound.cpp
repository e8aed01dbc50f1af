// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/compound_sound.h"

#include <string_view>

#include "core/kana_text.h"

namespace wordkit {
namespace {

bool StartsWithOneOf(std::u16string_view reading, std::u16string_view firsts) {
  return !reading.empty() && firsts.find(reading.front()) != std::u16string_view::npos;
}

constexpr std::u16string_view kKRow = u"かきくけこ";
constexpr std::u16string_view kKStRow = u"かきくけこさしすせそたちつてと";
constexpr std::u16string_view kHRow = u"はひふへほ";
constexpr std::u16string_view kAfterSmallTsu = u"かきくけこさしすせそたちつてとぱぴぷぺぽ";

bool Has(const MorphemeForm& form) {
  return !form.reading.empty();
}

bool IsForm(const MorphemeForm& chosen, const MorphemeForm& form) {
  return Has(form) && chosen.reading == form.reading;
}

// A word that builds compounds with what follows it.
bool JoinsCompounds(const Morpheme& morpheme) {
  switch (morpheme.part) {
    case WordPart::kCommonNoun:
    case WordPart::kProperNoun:
    case WordPart::kPrefix:
    case WordPart::kSuffix:
    case WordPart::kInflectingStem:
      return !morpheme.numeral;
    case WordPart::kGivenName:
    case WordPart::kOther:
      return false;
  }
  return false;
}

bool IsOneKanjiSinoWord(const Morpheme& morpheme) {
  return morpheme.origin == WordOrigin::kSinoJapanese && morpheme.surface.size() == 1 &&
         IsKanji(morpheme.surface.front());
}

bool InitialChanged(const Morpheme& m, const MorphemeForm& form) {
  return IsForm(form, m.voiced) || IsForm(form, m.semivoiced);
}

}  // namespace

MorphemeForm WordStartForm(const Morpheme& first) {
  const MorphemeForm asRead{first.reading, first.pronunciation};
  return InitialChanged(first, asRead) && Has(first.plain) ? first.plain : asRead;
}

std::vector<MorphemeForm> CompoundForms(const std::vector<Morpheme>& morphemes) {
  std::vector<MorphemeForm> forms;
  forms.reserve(morphemes.size());
  for (const Morpheme& m : morphemes) {
    forms.push_back(forms.empty() ? WordStartForm(m) : MorphemeForm{m.reading, m.pronunciation});
  }
  for (std::size_t i = 1; i < morphemes.size(); ++i) {
    const Morpheme& m = morphemes[i];
    if (!InitialChanged(m, forms[i]) && Has(m.voiced) && m.part == WordPart::kCommonNoun &&
        (m.origin == WordOrigin::kNative ||
         (m.origin == WordOrigin::kSinoJapanese && m.voicedAsLikely)) &&
        JoinsCompounds(morphemes[i - 1])) {
      forms[i] = m.voiced;
    }
  }
  for (std::size_t i = 0; i + 1 < morphemes.size(); ++i) {
    const Morpheme& m = morphemes[i];
    const Morpheme& next = morphemes[i + 1];
    MorphemeForm& form = forms[i];
    MorphemeForm& nextForm = forms[i + 1];
    if (!form.reading.empty() && form.reading.back() == u'っ') {
      if (StartsWithOneOf(nextForm.reading, kHRow) && Has(next.semivoiced)) {
        nextForm = next.semivoiced;
      } else if (!StartsWithOneOf(nextForm.reading, kAfterSmallTsu) && Has(m.plain)) {
        form = m.plain;
      }
      continue;
    }
    if (!Has(m.geminated) || !IsOneKanjiSinoWord(m) || !IsOneKanjiSinoWord(next) ||
        form.reading.empty()) {
      continue;
    }
    const char16_t last = form.reading.back();
    if (last == u'く' || last == u'き') {
      if (StartsWithOneOf(nextForm.reading, kKRow)) {
        form = m.geminated;
      }
    } else if (last == u'つ' || last == u'ち') {
      if (StartsWithOneOf(nextForm.reading, kKStRow)) {
        form = m.geminated;
      } else if (StartsWithOneOf(nextForm.reading, kHRow) && Has(next.semivoiced)) {
        form = m.geminated;
        nextForm = next.semivoiced;
      }
    }
  }
  return forms;
}

}  // namespace wordkit
