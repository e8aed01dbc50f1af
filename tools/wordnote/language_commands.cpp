// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordnote/language_commands.h"

#include "core/kana_text.h"
#include "core/utf.h"
#include "core/wave_bytes.h"

namespace wordkit::wordnote {

std::string HanjaLines(std::u16string_view text, const HanjaReadings& hanja) {
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t length = (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ? 2 : 1;
    std::u16string_view kanji = text.substr(i, length);
    i += length - 1;
    std::u16string parts = HanjaParts(kanji, [&](char32_t code) { return hanja.Find(code); });
    if (parts.empty()) {
      continue;
    }
    // HanjaParts gives "先 선" or "丶 (dot)": the blank after the kanji becomes the tab.
    parts[kanji.size()] = u'\t';
    lines += ToUtf8(parts) + "\n";
  }
  return lines;
}

std::string HanjaPromptLine(std::u16string_view text, const HanjaReadings& hanja) {
  return ToUtf8(HanjaPrompt(text, [&](char32_t code) { return hanja.Find(code); })) + "\n";
}

std::variant<std::string, NoVoice, NoReading> SayToWave(std::u16string_view text,
                                                        SpeechVoice& voice, ReadingOffer& offer) {
  std::optional<int> rate = voice.Open();
  if (!rate) {
    return NoVoice{};
  }
  // Kana as they are said; kanji as the dictionary reads them, and not at all where it cannot.
  const std::u16string kana =
      HasKanji(text) ? offer.Pronunciation(text, u"") : offer.Pronunciation(u"", text);
  if (kana.empty() || HasKanji(kana)) {
    return NoReading{};
  }
  std::vector<std::int16_t> samples;
  bool spoken = voice.Speak(kana, [&](std::span<const std::int16_t> piece) {
    samples.insert(samples.end(), piece.begin(), piece.end());
    return true;
  });
  if (!spoken) {
    return NoVoice{};
  }
  return WaveBytes(*rate, samples);
}

std::vector<std::pair<std::u16string, std::u16string>> FillReadings(WordBook& book,
                                                                    ReadingOffer& offer) {
  std::vector<std::pair<std::u16string, std::u16string>> filled;
  std::vector<WordEntry> entries;
  entries.reserve(book.Count());
  for (std::size_t i = 0; i < book.Count(); ++i) {
    WordEntry entry = book.At(i).ToEntry();
    if (entry.yomigana.empty()) {
      entry.yomigana = offer.OfferReading(entry.word);
      if (!entry.yomigana.empty()) {
        filled.emplace_back(entry.word, entry.yomigana);
      }
    }
    entries.push_back(std::move(entry));
  }
  if (!filled.empty()) {
    std::vector<WordEntryView> views(entries.begin(), entries.end());
    book.AssignInOrder(std::move(views));
  }
  return filled;
}

}  // namespace wordkit::wordnote
