// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "core/review_file.h"

namespace wordkit {

// The folder of the kit's review files: $XDG_STATE_HOME/Wordkit, or ~/.local/state/Wordkit
// when that is unset or not an absolute path.
QString ReviewFolder();

// Where the grades of the note file at `notePath` (relative paths against the current folder)
// are kept: one file per book in ReviewFolder(), named after the book's absolute path with its
// links resolved. With `makeFolder` the folder is made first; nothing when it cannot be.
std::optional<ReviewFileLocation> LocateReviewFile(std::u16string_view notePath, bool makeFolder);

}  // namespace wordkit
