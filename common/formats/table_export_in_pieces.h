// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "formats/byte_sink.h"
#include "formats/byte_source.h"

namespace wordkit::formats {

// ExportText of a plain note file (PlainNoteFileInOrder), read a piece at a time: a few
// pieces at once are turned into text on threads of their own, and their texts go to the
// sink in file order. False, with the reason in `failure`, when reading failed or the file
// changed since it was checked.
bool ExportTextInPieces(ByteSource& source, ByteSink& sink, char separator, bool withHeader,
                        std::string& failure, std::size_t pieceBytes = 1 << 20,
                        bool safeFormulas = false);

}  // namespace wordkit::formats
