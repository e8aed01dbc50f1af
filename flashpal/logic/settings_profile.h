// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/screen_geometry.h"
#include "seams/profile_store.h"

namespace wordkit {

// Fills webFind, level, intervalMs, randomOrder and bubbleRandomPlace from the profile. Runs when
// the character window is created, before any bubble exists.
void loadSettings(CompanionSettings& settings, ProfileStore& store);

// Writes the eight settings the user can change during a run back to the profile, in this order:
// Character/Hide, Character/TopMost, Talk/Hide, Talk/WebFind, Talk/Level, Talk/Time, Talk/Random,
// Talk/Talk_Posiont_Random. Nothing else is written.
void saveSettingsOnExit(const CompanionSettings& settings, ProfileStore& store);

// What a newly created bubble takes from the profile besides the record's fields.
struct BubbleStart {
  ScreenPoint position;     // Talk/Pos_X, Talk/Pos_Y, beside the character by default
  std::u16string notePath;  // Talk/NoteFile
};

// The bubble's creation: records both picture sizes and reads Alpha, Pos_X, Pos_Y, Level, Time,
// Hide, Random, Talk_Posiont_Random and NoteFile of section "Talk", in that order. Hide falls back
// to 1 here; showing the bubble writes 0 right after.
BubbleStart LoadBubbleSettings(CompanionSettings& settings, ProfileStore& store,
                               PixelSize bubblePicture, PixelSize characterPicture);

}  // namespace wordkit
