// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wordkit {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

struct Utf8Error {
  std::size_t offset = 0;  // byte offset of the first invalid sequence
};

// Strict UTF-8 to UTF-16: overlong forms, surrogates and values past U+10FFFF are refused.
std::optional<std::u16string> FromUtf8(std::string_view text, Utf8Error* error = nullptr);

// Whether FromUtf8 would take the text, without making the UTF-16 text.
bool IsValidUtf8(std::string_view text);

}  // namespace wordkit
