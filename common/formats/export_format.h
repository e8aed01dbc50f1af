// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wordkit::formats {

// The kinds of file a word book is exported to.
enum class OutputFormat { Tsv, Csv, Anki, KWordQuiz, Kvtml };

}  // namespace wordkit::formats
