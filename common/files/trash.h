// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>

namespace wordkit {

// Moves the file at `path` into this user's trash the way freedesktop.org desktops keep it,
// so that the desktop's file manager lists it there and can put it back: the trash of
// the home ($XDG_DATA_HOME/Trash) for a file on the same file system, otherwise the trash at the
// top of the file's own file system ($topdir/.Trash/$uid, or $topdir/.Trash-$uid). The file is
// renamed, never copied and never deleted: where no trash can take it, it stays where it is.
// `now` is the deletion time written beside it. 0 when moved, otherwise the system's error.
int MoveToTrash(const std::string& path, std::time_t now = std::time(nullptr));

}  // namespace wordkit
