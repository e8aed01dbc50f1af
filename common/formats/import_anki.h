// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "formats/book_filler.h"

namespace wordkit::formats {

struct AnkiReading {
  std::optional<char16_t> separator;  // overrides the file's
  bool html = false;                  // the fields are HTML, whatever the file says
};

// The notes of a text file in the form Anki exports and imports: '#key:value' file headers
// first (separator, html, and the columns of tags, GUID, note type and deck, which are left
// out), then one note per row; later rows starting with '#' are comments. Of the other
// columns the first three are word, reading and meaning; a note of two fields is word and
// back. The back's first line (up to its first <br>, or line break without HTML) is the
// reading in the kit's own file, and elsewhere when it looks like one (LooksLikeReading);
// the rest is the meaning. With HTML on every field becomes plain text (HtmlToText). The
// word's ruby or furigana (水[みず]) gives the reading when the note has none. "[sound:…]"
// is left out of the texts, and a cloze note ({{c1::…}}) left out whole, each with a note.
// A tag count:N gives the count, else it is 1.
std::optional<InputProblem> ReadAnkiRows(std::u16string_view text, const AnkiReading& how,
                                         RowReceiver& receiver);

// Whether the text is a reading: kana and the long vowel mark, with blanks and the marks
// that part readings ("きょう、こんにち", "ひと(つ)", "a/b"), and at least one kana.
bool LooksLikeReading(std::u16string_view text);

}  // namespace wordkit::formats
