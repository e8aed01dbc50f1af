// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace wordkit::formats {

// What the kit writes into other programs' files to know them again as its own.

// The line after the title of a KWordQuiz file: the columns of word, meaning and reading.
// KWordQuiz, which reads every line as an entry, shows it as the first card.
inline constexpr std::array<std::u16string_view, 3> kKWordQuizColumns = {u"日本語", u"한국어",
                                                                         u"読み"};

// A comment among the file headers of an Anki file, which Anki passes over: its Back is the
// reading and the meaning on two lines.
inline constexpr std::u16string_view kAnkiOwnColumns =
    u"#wordnote columns Front word, Back reading<br>meaning";

}  // namespace wordkit::formats
