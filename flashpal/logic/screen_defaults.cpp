// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/screen_defaults.h"

namespace wordkit {

ScreenPoint DefaultCharacterPosition(const ScreenEdges& workArea, PixelSize character) {
  return {workArea.right - character.width, workArea.bottom - character.height};
}

ScreenPoint DefaultBubblePosition(const ScreenEdges& workArea, PixelSize bubble,
                                  PixelSize character) {
  return {workArea.right - bubble.width - character.width, workArea.bottom - character.height};
}

}  // namespace wordkit
