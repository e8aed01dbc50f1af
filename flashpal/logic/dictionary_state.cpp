// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/dictionary_state.h"

#include "flashpal/logic/profile_keys.h"

namespace wordkit {

void DictionaryWindowCreated(CompanionSettings& settings, ProfileStore& store) {
  settings.webFind = ReadSetting(store, profile::kWebFind);
}

void DictionaryWindowOpened(CompanionSettings& settings, const DictionaryWindowAnchor& window) {
  settings.dictionaryWindow = DictionaryWindowRef(window);
  settings.dictionaryOpen = 1;
}

void DictionaryWindowClosed(CompanionSettings& settings) {
  settings.dictionaryOpen = 0;
}

}  // namespace wordkit
