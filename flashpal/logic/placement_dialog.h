// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/integer_entry.h"
#include "flashpal/logic/placement.h"
#include "seams/profile_store.h"

namespace wordkit {

inline constexpr int kTransparencyLow = 0;
inline constexpr int kTransparencyHigh = 255;

// The transparency field's check, 0 to 255.
IntegerEntry CheckTransparencyEntry(std::u16string_view text);

struct DialogConfirmation {
  bool accepted = false;
  std::u16string message;  // shown when not accepted; the dialog stays open, focus on the field
};

// OK in the placement dialog. A refused transparency changes nothing. Otherwise: alpha and Alpha;
// the random flag (1 for the random choice, 0 for every other choice or none), with
// Talk_Posiont_Random written as 1 for the random choice only (the off state is written at exit);
// the placement computed from the dialog's last one, into the bubble rectangle's x and y and
// Talk/Pos_X, Pos_Y. The caller then moves the bubble to bubbleRect and applies
// OpacityByte(alpha).
DialogConfirmation ConfirmPlacementDialog(CompanionSettings& settings, ProfileStore& store,
                                          std::u16string_view transparencyText,
                                          PlacementChoice choice);

}  // namespace wordkit
