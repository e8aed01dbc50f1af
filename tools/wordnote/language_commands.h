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

struct NoVoice {};

// The text spoken as a WAV file; kanji are read with the offered reading first.
std::variant<std::string, NoVoice> SayToWave(std::u16string_view text, SpeechVoice& voice,
                                             ReadingOffer& offer);

// Gives every word with kanji and an empty reading the offered reading; the words and readings
// filled, in book order.
std::vector<std::pair<std::u16string, std::u16string>> FillReadings(WordBook& book,
                                                                    ReadingOffer& offer);

}  // namespace wordkit::wordnote
