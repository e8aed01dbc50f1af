// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/placement_dialog.h"

#include "flashpal/logic/profile_keys.h"

namespace wordkit {

IntegerEntry CheckTransparencyEntry(std::u16string_view text) {
  return CheckIntegerEntry(text, kTransparencyLow, kTransparencyHigh);
}

DialogConfirmation ConfirmPlacementDialog(CompanionSettings& settings, ProfileStore& store,
                                          std::u16string_view transparencyText,
                                          PlacementChoice choice) {
  const IntegerEntry transparency = CheckTransparencyEntry(transparencyText);
  if (!transparency.value) {
    return {false, transparency.message};
  }
  settings.alpha = *transparency.value;
  WriteSetting(store, profile::kAlpha, settings.alpha);

  const WindowRect& last = settings.bubbleRect;
  const Placement placement =
      ComputePlacement(choice, {last.x, last.y}, settings.workArea.right, settings.workArea.bottom,
                       {last.width, last.height}, settings.characterSize);
  // Only turning random placement on is stored at once; turning it off reaches the profile at
  // exit, so a bubble made again before then reads the stored 1 and jumps again.
  settings.bubbleRandomPlace = placement.random ? 1 : 0;
  if (placement.random) {
    WriteSetting(store, profile::kBubbleRandomPlace, 1);
  }

  WriteSetting(store, profile::kBubblePosX, placement.position.x);
  WriteSetting(store, profile::kBubblePosY, placement.position.y);
  settings.bubbleRect.x = placement.position.x;
  settings.bubbleRect.y = placement.position.y;
  return {true, {}};
}

}  // namespace wordkit
