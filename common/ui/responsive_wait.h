// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>

namespace wordkit {

// Waits until `ready` says so or `wait` is over, asking it every `step`, while the event loop
// goes on: the windows paint, and keys and clicks reach them as they are typed. Whoever calls
// it must turn down the commands that would touch what it waits for (the book being saved).
// Without an application object it waits on this thread. The last answer of `ready`.
bool WaitResponsively(const std::function<bool()>& ready, std::chrono::milliseconds wait,
                      std::chrono::milliseconds step = std::chrono::milliseconds(5));

}  // namespace wordkit
