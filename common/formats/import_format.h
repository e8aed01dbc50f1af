// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace wordkit::formats {

// The kinds of file wordnote import reads.
enum class InputFormat {
  Text,        // word, reading, meaning and an optional count, as wordnote export writes
  TwoColumns,  // word and meaning
  Anki,        // Anki's exported notes, with its '#' file headers
  KWordQuiz,   // KWordQuiz's CSV, with its Title: and Author: lines
  Kvtml,       // KVTML 2, the vocabulary file of KWordQuiz and Parley
};

// Whether the bytes are an XML document (KVTML), judged from their start: "<?xml", "<kvtml"
// or "<!DOCTYPE kvtml" right after the byte-order mark, if any.
bool LooksLikeXml(std::string_view bytes);

// The format of a decoded text: Anki's when it starts with one of its file headers,
// KWordQuiz's when its first line starts with "Title:" and a separator, two columns when its
// first row has two fields, else today's text.
InputFormat DetectFormat(std::u16string_view text, char16_t separator);

}  // namespace wordkit::formats
