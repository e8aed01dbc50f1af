// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/word_entry.h"
#include "wordkeep/logic/book_change.h"

namespace wordkit {

// Rows of the list as the clipboard carries them: UTF-8 text, a line per word of word, reading,
// meaning and count split by tabs, quoted where a spreadsheet needs it, as the kit's text export
// writes them.
std::string CopiedRows(const std::vector<WordEntryView>& entries);

// Why a pasted text adds nothing: the line (from 1) and what is wrong there.
struct PasteRefusal {
  std::size_t line = 0;
  std::u16string what;
};

// The words of a pasted text, as additions by the book's rules: rows split by tabs (a
// spreadsheet's, quoted cells included) of a word; a word and its meaning; a word, its reading
// and its meaning; or those and a count, which an addition does not take. A text without
// tabs is a word a line. A reading typed in Hangul becomes kana. Refused whole: a row of more
// than four cells, a row without its word, or one that a note file cannot carry.
std::variant<std::vector<BookChange>, PasteRefusal> PastedChanges(std::u16string_view text);

std::u16string PasteRefusalMessage(const PasteRefusal& refusal);

// The status bar after a paste, a cut or a copy.
std::u16string PastedStatus(std::size_t added, std::size_t repeated);
std::u16string CutStatus(std::size_t removed);
std::u16string CopiedStatus(std::size_t copied);
inline constexpr std::u16string_view kNothingToPasteStatus = u"클립보드에 붙여넣을 글이 없습니다.";

}  // namespace wordkit
