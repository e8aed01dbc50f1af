// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/character_startup.h"

#include "flashpal/logic/character_position.h"
#include "flashpal/logic/profile_keys.h"
#include "flashpal/logic/settings_profile.h"

namespace wordkit {

CharacterWindowStart StartCharacterWindow(CompanionSettings& settings, ProfileStore& store,
                                          const ScreenEdges& workArea, PixelSize picture,
                                          bool notificationArea,
                                          const std::function<void()>& showBubble) {
  CharacterWindowStart start;
  loadSettings(settings, store);
  settings.topMost = ReadSetting(store, profile::kTopMost);
  start.topMost = settings.topMost != 0;
  settings.workArea = workArea;
  start.asked = ReadCharacterStart(store, workArea, picture);
  start.placed = ApplyPositionRule(start.asked, picture, workArea);
  settings.characterPlace = start.placed;
  settings.bubbleHidden = ReadSetting(store, profile::kBubbleHide);
  if (settings.bubbleHidden == 0 && showBubble) {
    showBubble();
  }
  settings.characterHidden = ReadSetting(store, profile::kCharacterHide);
  if (!notificationArea) {
    settings.characterHidden = 0;
  }
  start.hideBeforeFirstPaint = settings.characterHidden != 0;
  return start;
}

}  // namespace wordkit
