// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace wordkit {

// Whether `name` is the name that a sync engine gives a conflict copy of the file `bookName`
// (both names without a folder, as the file system spells them). The engine keeps one version
// under the book's name and puts the other beside it, its name made from the book's stem (the
// name before its last '.') and extension:
//   Syncthing  STEM.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.EXT   (DEVICE: 7 letters and digits)
//   Nextcloud  STEM (conflicted copy YYYY-MM-DD HHMMSS).EXT    (a user name may stand before
//                                                              the date)
//   Dropbox    STEM (NAME's conflicted copy YYYY-MM-DD).EXT    (" (N)" may follow the date)
// Any other name, and a copy of another book, is not one.
bool IsConflictCopyName(std::string_view bookName, std::string_view name);

}  // namespace wordkit
