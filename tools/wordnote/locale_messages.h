// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wordkit::wordnote {

// Speaks the language the environment asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as gettext
// reads them) where the kit has a catalogue for it, else English; the system's own texts (the
// reason a file cannot be read) follow the locale where it is installed.
void UseTheLocalesLanguage();

}  // namespace wordkit::wordnote
