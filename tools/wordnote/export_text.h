#pragma once

#include <string_view>

#include "core/note_codec.h"
#include "core/word_book.h"
#include "wordnote/table_writer.h"

namespace wordkit::wordnote {

inline constexpr std::string_view kExportHeader = "word\treading\tmeaning\tcount\n";

// The book as UTF-8 text without byte-order mark, one line per word in book order:
// word TAB reading TAB meaning TAB count LF, each text field quoted when it must be.
TableWriter ExportText(const WordBook& book, bool withHeader);

struct ExportedNoteFile {
  TableWriter text;
  NoteFileFindings findings;  // what the note file held that reading it lost or changed
};

// ExportText of the book a note file holds.
ExportedNoteFile ExportNoteFile(std::string_view noteBytes, bool withHeader);

}  // namespace wordkit::wordnote
