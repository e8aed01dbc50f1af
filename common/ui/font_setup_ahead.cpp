// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/font_setup_ahead.h"

#include <fontconfig/fontconfig.h>

namespace wordkit {

FontSetupAhead::FontSetupAhead() : reader_([] { FcInit(); }) {}

FontSetupAhead::~FontSetupAhead() {
  Wait();
}

void FontSetupAhead::Wait() {
  if (reader_.joinable()) {
    reader_.join();
  }
}

}  // namespace wordkit
