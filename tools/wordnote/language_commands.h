// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/word_book.h"
#include "seams/hanja_readings.h"
#include "seams/reading_offer.h"
#include "seams/speech_voice.h"

namespace wordkit::wordnote {

// "先\t선\n生\t생\n": each kanji of the text the dictionary knows, a line each.
std::string HanjaLines(std::u16string_view text, const HanjaReadings& hanja);

// "先生 선생 — 先 선 · 生 생\n": the text's reading as the editor shows it; an empty line where
// no kanji of it is known.
std::string HanjaPromptLine(std::u16string_view text, const HanjaReadings& hanja);

struct NoVoice {};
struct NoReading {};  // a kanji the dictionary cannot read: a voice would spell it in English

// The text spoken as a WAV file, as the dictionary pronounces it.
std::variant<std::string, NoVoice, NoReading> SayToWave(std::u16string_view text,
                                                        SpeechVoice& voice, ReadingOffer& offer);

// Gives every word with kanji and an empty reading the offered reading; the words and readings
// filled, in book order.
std::vector<std::pair<std::u16string, std::u16string>> FillReadings(WordBook& book,
                                                                    ReadingOffer& offer);

}  // namespace wordkit::wordnote
