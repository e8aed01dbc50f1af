// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "formats/book_filler.h"
#include "formats/byte_source.h"
#include "formats/import_text.h"

namespace wordkit::formats {

// How a text file is read when it can be read a piece at a time: UTF-8 rows of the table
// formats, the separator already known.
struct PieceSettings {
  ImportSettings table;  // with the separator set
  InputFormat format = InputFormat::Text;
  std::size_t pieceBytes = 1 << 20;  // read at a time
};

// Judges from the first bytes of a file whether it can be read a piece at a time, and how:
// nothing for UTF-16, XML, Anki's and KWordQuiz's files, text whose lines end in CR alone
// and first lines that do not decode, which are all read whole.
std::optional<PieceSettings> PiecewiseReading(std::string_view head, bool wholeFile,
                                              const ImportSettings& settings);

// ReadTableRows over a UTF-8 file read a piece at a time, so that only the book grows with
// the file: the same rows, notes and problems, lines counted over the whole file.
std::optional<InputProblem> ReadTableRowsInPieces(ByteSource& source, const PieceSettings& how,
                                                  RowReceiver& receiver);

}  // namespace wordkit::formats
