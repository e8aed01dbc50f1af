// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wordkit {

// A note file separates its fields with ';' and its records with line breaks, so a word,
// reading or meaning holding either would come back from the file cut apart. Gives the message
// that refuses such an entry, naming the field, or nothing when the entry can be stored.
std::optional<std::u16string> UnstorableEntryMessage(std::u16string_view word,
                                                     std::u16string_view yomigana,
                                                     std::u16string_view meaning);

}  // namespace wordkit
