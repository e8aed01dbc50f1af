// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <variant>

#include "formats/book_filler.h"

namespace wordkit::formats {

// The words of a KVTML 2 document, read as a stream: of each entry the text and
// pronunciation of the first language (translation 0) as word and reading, the text of the
// second (translation 1) as the meaning. Other languages, lessons and grades are left out with
// one note; counts are 1. A document that is not well-formed XML or not KVTML 2 is refused
// with its line.
std::variant<ImportedBook, InputProblem> ImportKvtml(std::string_view bytes, bool hangulReadings);

}  // namespace wordkit::formats
