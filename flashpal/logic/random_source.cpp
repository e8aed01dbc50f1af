// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/random_source.h"

#include <ctime>

namespace wordkit {

int StandardRandomSource::Draw() {
  state_ = state_ * 1103515245u + 12345u;
  return static_cast<int>((state_ / 65536u) % 32768u);
}

std::int64_t SystemSecondsNow() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace wordkit
