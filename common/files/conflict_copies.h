// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "files/file_identity.h"

namespace wordkit {

// A conflict copy of a book that a sync engine left beside it.
struct ConflictCopyFile {
  std::string path;
  FileIdentity identity;  // as it was found
};

// The conflict copies of the book at `bookPath`, in name order: the files of the book's own
// folder (the folder of the file it names once links are followed) named as a sync engine names
// its copies of this book (core/conflict_copy_name.h), each a regular file itself (not a link),
// no larger than a book may be, that can be read and starts as a note file does. Anything else
// is left alone.
std::vector<ConflictCopyFile> FindConflictCopies(const std::string& bookPath);

}  // namespace wordkit
