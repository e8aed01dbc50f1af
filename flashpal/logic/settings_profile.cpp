// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/settings_profile.h"

#include "core/area_fit.h"
#include "flashpal/logic/profile_keys.h"
#include "flashpal/logic/screen_defaults.h"

namespace wordkit {

namespace {

// The bubble's corner moved sideways off the character, to its left or else to its right, when
// it would cover the character and there is room there; otherwise as it is.
ScreenPoint ClearOfCharacter(ScreenPoint bubble, PixelSize size, const CompanionSettings& settings,
                             const AreaEdges& area) {
  const ScreenPoint character = settings.characterPlace;
  const PixelSize characterSize = settings.characterSize;
  const bool covers =
      bubble.x < character.x + characterSize.width && character.x < bubble.x + size.width &&
      bubble.y < character.y + characterSize.height && character.y < bubble.y + size.height;
  if (!covers) {
    return bubble;
  }
  if (character.x - size.width >= area.left) {
    return {character.x - size.width, bubble.y};
  }
  if (character.x + characterSize.width + size.width <= area.right) {
    return {character.x + characterSize.width, bubble.y};
  }
  return bubble;
}

}  // namespace

void loadSettings(CompanionSettings& settings, ProfileStore& store) {
  settings.webFind = ReadSetting(store, profile::kWebFind);
  settings.level = ReadSetting(store, profile::kLevel);
  settings.intervalMs = ReadSetting(store, profile::kTime);
  settings.randomOrder = ReadSetting(store, profile::kRandom);
  settings.bubbleRandomPlace = ReadSetting(store, profile::kBubbleRandomPlace);
}

void saveSettingsOnExit(const CompanionSettings& settings, ProfileStore& store) {
  WriteSetting(store, profile::kCharacterHide, settings.characterHidden);
  WriteSetting(store, profile::kTopMost, settings.topMost);
  WriteSetting(store, profile::kBubbleHide, settings.bubbleHidden);
  WriteSetting(store, profile::kWebFind, settings.webFind);
  WriteSetting(store, profile::kLevel, settings.level);
  WriteSetting(store, profile::kTime, settings.intervalMs);
  WriteSetting(store, profile::kRandom, settings.randomOrder);
  WriteSetting(store, profile::kBubbleRandomPlace, settings.bubbleRandomPlace);
}

BubbleStart LoadBubbleSettings(CompanionSettings& settings, ProfileStore& store,
                               PixelSize bubblePicture, PixelSize characterPicture) {
  BubbleStart start;
  settings.alpha = ReadSetting(store, profile::kAlpha);
  settings.characterSize = characterPicture;
  const ScreenPoint fallback =
      DefaultBubblePosition(settings.workArea, bubblePicture, characterPicture);
  start.position = ClampStoredPosition({ReadSetting(store, profile::kBubblePosX, fallback.x),
                                        ReadSetting(store, profile::kBubblePosY, fallback.y)});
  // A place stored on a larger screen can leave the bubble partly or wholly out of sight: it
  // comes wholly in, and beside the character when that would put it over it. The default
  // place stays the formula's, also when a missing character picture puts it below the work
  // area (the companion is ending then).
  const ScreenEdges& area = settings.workArea;
  const AreaEdges workArea{area.left, area.top, area.right, area.bottom};
  const AreaPoint stored{start.position.x, start.position.y};
  const AreaPoint inside = FitInside(stored, bubblePicture.width, bubblePicture.height, workArea);
  if (start.position != fallback && inside != stored) {
    start.position = ClearOfCharacter({inside.x, inside.y}, bubblePicture, settings, workArea);
  }
  settings.bubbleRect.width = bubblePicture.width;
  settings.bubbleRect.height = bubblePicture.height;
  settings.level = ReadSetting(store, profile::kLevel);
  settings.intervalMs = ReadSetting(store, profile::kTime);
  settings.bubbleHidden =
      ReadSetting(store, profile::kBubbleHide.key, profile::kBubbleHideFallbackAtCreation);
  settings.randomOrder = ReadSetting(store, profile::kRandom);
  settings.bubbleRandomPlace = ReadSetting(store, profile::kBubbleRandomPlace);
  start.notePath = ReadSetting(store, profile::kNoteFile);
  return start;
}

}  // namespace wordkit
