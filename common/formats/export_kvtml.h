// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/byte_sink.h"
#include "formats/word_list.h"

namespace wordkit::formats {

// Why XML cannot carry the words (a control character, U+FFFE or U+FFFF, a lone surrogate),
// naming the first word concerned, the field and the character, or nothing.
std::optional<std::string> KvtmlProblem(const WordList& words);

// The words as a KVTML 2 document, the vocabulary file of KWordQuiz and Parley: the title,
// two languages (Japanese and Korean), one entry per word with the word as the Japanese text
// and its reading as that text's pronunciation, the meaning as the Korean text, and one
// lesson that holds every entry. Written as it goes, so memory stays small for any book.
// Check KvtmlProblem first.
void ExportKvtml(const WordList& words, ByteSink& sink, std::u16string_view title);

}  // namespace wordkit::formats
