// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wordkit {

// Whether the lock keys are on, as their lights on the keyboard show.
struct LockKeys {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

// The lock keys of the X display that DISPLAY names; all off where there is none.
LockKeys ReadLockKeys();

}  // namespace wordkit
