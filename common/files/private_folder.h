// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wordkit {

// A folder of this user's own for sockets and locks, which nobody else can make first or reach:
// the user's runtime folder when it is one (an absolute path to a folder owned by the user that
// nobody else may enter), otherwise `temporary`/wordkit-runtime-UID, made with mode 0700 when
// it is not there and checked before use: a folder itself (not a link), owned by the user, its
// mode made 0700 when it is wider. Nothing when no such folder can be had (another user holds
// that name): the caller then goes without.
std::optional<std::string> PrivateRuntimeFolder(std::string_view runtimeFolder,
                                                std::string_view temporary);

}  // namespace wordkit
