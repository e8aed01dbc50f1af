// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wordkit {

// Replaces each Hangul syllable that spells a Japanese sound by its hiragana (하나 -> はな),
// one character at a time: every other character, and every syllable without a kana, is
// copied unchanged.
std::u16string HangulToKana(std::u16string_view reading);

}  // namespace wordkit
