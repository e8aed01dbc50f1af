// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/word_book.h"
#include "seams/prompts.h"
#include "wordkeep/logic/book_change.h"

namespace wordkit {

// Import and export in the editor: the formats `wordnote` reads and writes, each a filter of
// the file dialogs, with the same bytes as `wordnote` gives.

// The export dialog: tab- and comma-separated text, Anki's text, KWordQuiz's CSV, KVTML.
FileDialogRequest ExportRequest(std::u16string_view bookPath);
// The import dialog: every kind told apart by the file itself first, then each kind.
FileDialogRequest ImportRequest();

// The file name with the extension of the chosen kind when it has none.
std::u16string ExportPath(std::u16string_view path, std::size_t filterIndex);

// The book in the chosen kind, as `wordnote export BOOK --to KIND` writes it (the deck and
// title: the book's file name without its folder and .note), or why it cannot be. `cancelled`
// stops it at the next word; the bytes are then none.
std::variant<std::string, std::u16string> ExportBytes(const WordBook& book, std::size_t filterIndex,
                                                      std::u16string_view bookPath,
                                                      const std::atomic<bool>& cancelled);

struct Imported {
  WordBook book;
  std::u16string notes;  // what was left out, for the user; empty when nothing was
};
// The words of a file of the chosen kind, as `wordnote import FILE` reads them, or the
// refusal, naming the file and the line.
std::variant<Imported, std::u16string> ImportBytes(std::string_view bytes, std::size_t filterIndex,
                                                   std::u16string_view path);

// The imported words as additions to the open book by New word's rules.
std::vector<BookChange> AdditionsOf(const WordBook& imported);

// Whether the file is a note file, which opens as Open opens it rather than being imported.
bool IsNoteFileName(std::u16string_view path);

// The question before an import: add to the open book, or open as a new one.
std::u16string ImportChoiceQuestion(std::u16string_view path, std::size_t words);
inline constexpr std::u16string_view kImportCaption = u"가져오기";
// The question before a dropped file of another kind is imported.
std::u16string DropImportQuestion(std::u16string_view path);
// The status bar after an import into the open book, and after an export.
std::u16string ImportedStatus(std::size_t added, std::size_t repeated);
std::u16string ExportedStatus(std::u16string_view path, std::size_t words);
// The new book's name offered for an import opened as one: the file's, ending in .note.
std::u16string NewBookNameFor(std::u16string_view path);

}  // namespace wordkit
