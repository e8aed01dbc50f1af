// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "formats/input_problem.h"

namespace wordkit::formats {

// Turns the bytes of a text file into UTF-16: UTF-16 when the file starts with a UTF-16
// byte-order mark (either order), otherwise strict UTF-8 with or without its byte-order mark.
// The mark itself is not part of the text. A NUL character is refused: it is what UTF-16
// text without a byte-order mark looks like when read as UTF-8, and no word list holds one.
std::variant<std::u16string, InputProblem> DecodeText(std::string_view bytes);

}  // namespace wordkit::formats
