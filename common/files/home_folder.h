// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace wordkit {

// The user's home folder: $HOME when it is set, else the home the password database gives this
// user (a session started without HOME, a service); empty when neither has one.
std::string HomeFolder();

// Sets HOME to HomeFolder() when it is unset or empty, before anything reads it (the settings'
// and the data folders are made from it); false when there is no home at all.
bool EnsureHomeVariable();

}  // namespace wordkit
