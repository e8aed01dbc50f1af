// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace wordkit {

// The kit's state folder of this user, for what belongs to this machine alone (merge bases,
// the device id): $XDG_STATE_HOME/Wordkit, or ~/.local/state/Wordkit when that is unset or not
// an absolute path (the home the password database gives when HOME is unset). Not made here.
std::string KitStateFolder();

// The absolute form of `path` (against the current folder), with its links resolved as far as
// it exists; the path itself when even that cannot be had.
std::string ResolvedPath(const std::string& path);

}  // namespace wordkit
