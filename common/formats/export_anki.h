// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "formats/byte_sink.h"
#include "formats/word_list.h"

namespace wordkit::formats {

struct AnkiExport {
  std::u16string_view deck;                 // the deck the notes go to: the book's title
  bool countTags = false;                   // each note tagged count:N with the word's count
  std::u16string_view notetype = u"Basic";  // as the profile names its stock note type
};

// The words as the text Anki's importer reads as it stands: file headers that name the
// separator (tab), HTML on, the note type, the deck and, for Basic, the columns by the names
// of its fields (another note type takes them in order), and the kit's own mark
// (kAnkiOwnColumns); then one note per word, Front the word and Back the reading and the
// meaning on two lines (the reading's line left out when it is empty). Every field is
// HTML-escaped, and quoted only where Anki's reader would split it or take it for a comment.
void ExportAnki(const WordList& words, ByteSink& sink, const AnkiExport& settings);

}  // namespace wordkit::formats
