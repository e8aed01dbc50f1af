// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAbstractItemModel;
class QPagedPaintDevice;

namespace wordkit {

// Which column a print leaves blank, for testing oneself: none, the word, the reading or the
// meaning.
enum class BlankColumn { None, Word, Reading, Meaning };

// Prints the rows of the list (word, reading and meaning) under a title and the column
// headings on every page. A row is never split across pages: a meaning too long for its column
// wraps within its row, and a row that does not fit in what is left of a page starts the next.
// Japanese is drawn with the Japanese face of the CJK font, Korean with its Korean face.
// Returns the number of pages.
int PrintRows(QPagedPaintDevice& device, const QAbstractItemModel& rows, const QString& title,
              BlankColumn blank);

}  // namespace wordkit
