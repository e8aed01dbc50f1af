// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/dictionary_window_ref.h"
#include "seams/profile_store.h"

namespace wordkit {

// What a companion dictionary window changes in the record, at each moment of its life.

// Created: Talk/WebFind is read again, so a value written from outside takes effect.
void DictionaryWindowCreated(CompanionSettings& settings, ProfileStore& store);
// Shown and sent to its start page: timed look-ups now go to this window, the one opened last.
void DictionaryWindowOpened(CompanionSettings& settings, const DictionaryWindowAnchor& window);
// Closed, by its close button or its close box: no look-ups until one is opened again.
void DictionaryWindowClosed(CompanionSettings& settings);

}  // namespace wordkit
