// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace wordkit {

// Writes every byte to the descriptor, again after an interruption and after a short write;
// false, with errno set (EIO when the system wrote nothing and said nothing), when it cannot.
bool WriteWhole(int fd, std::string_view bytes);

}  // namespace wordkit
