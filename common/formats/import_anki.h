// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "formats/book_filler.h"

namespace wordkit::formats {

// The notes of a text file in the form Anki exports and imports: '#key:value' file headers
// first (separator, html, and the columns of tags, GUID, note type and deck, which are left
// out), then one note per row; later rows starting with '#' are comments. Of the other
// columns the first three are word, reading and meaning; a note of two fields is word and
// back, where a back whose first line (up to its first <br>) is all kana gives that line as
// the reading and the rest as the meaning. With HTML on every field becomes plain text
// (HtmlToText). A tag count:N gives the count, else it is 1. `separator` overrides the
// file's.
std::optional<InputProblem> ReadAnkiRows(std::u16string_view text,
                                         std::optional<char16_t> separator, RowReceiver& receiver);

// Whether the text is a reading: kana, the long vowel mark and blanks only, and not empty.
bool IsKanaOnly(std::u16string_view text);

}  // namespace wordkit::formats
