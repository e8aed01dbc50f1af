// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wordkit {

// The companion's per-user folder, where its notebook.note lives unless it is started elsewhere:
// $XDG_DATA_HOME/Wordkit/Flashpal, or ~/.local/share/Wordkit/Flashpal when that is unset or not
// absolute (as the base directory rules say). Empty when there is no home to put it in. Both
// programs go by it: the editor offers that book to a new user.
std::string CompanionUserFolder(std::string_view xdgDataHome, std::string_view home);

}  // namespace wordkit
