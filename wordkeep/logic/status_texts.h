// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace wordkit {

// A number as the editor's texts write it, in decimal.
std::u16string DecimalText(std::size_t value);

// Pane 0: which word is selected, counted from 0.
std::u16string SelectedWordStatus(std::size_t position);

// Pane 1: how many words the book holds.
std::u16string WordCountStatus(std::size_t count);

// The prompt pane while the list's filter shows only the words it finds.
std::u16string FilteredStatus(std::size_t shown);

}  // namespace wordkit
