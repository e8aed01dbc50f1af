// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/random_source.h"

#include <chrono>

namespace wordkit {

int StandardRandomSource::Draw() {
  state_ = state_ * 1103515245u + 12345u;
  return static_cast<int>((state_ / 65536u) % 32768u);
}

std::int64_t SystemMsNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace wordkit
