// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/dictionary_window_ref.h"

namespace wordkit {

DictionaryWindowAnchor::DictionaryWindowAnchor(DictionaryNavigator& window)
    : life_(&window, [](DictionaryNavigator*) {}) {}

bool DictionaryWindowRef::Navigate(const std::string& address) const {
  std::shared_ptr<DictionaryNavigator> window = window_.lock();
  if (!window) {
    return false;
  }
  window->Navigate(address);
  return true;
}

}  // namespace wordkit
