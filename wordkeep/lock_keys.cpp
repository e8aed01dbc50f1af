// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/lock_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace wordkit {
namespace {

// One connection of its own for the whole run, whatever display platform Qt uses.
Display* LockKeyDisplay() {
  static Display* const display = XOpenDisplay(nullptr);
  return display;
}

bool IndicatorOn(Display* display, const char* name) {
  const Atom indicator = XInternAtom(display, name, True);
  int on = 0;
  return indicator != 0 &&
         XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr) && on != 0;
}

}  // namespace

LockKeys ReadLockKeys() {
  Display* display = LockKeyDisplay();
  if (display == nullptr) {
    return {};
  }
  return {IndicatorOn(display, "Caps Lock"), IndicatorOn(display, "Num Lock"),
          IndicatorOn(display, "Scroll Lock")};
}

}  // namespace wordkit
