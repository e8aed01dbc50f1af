// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wordkit {

// Installs Qt's own Korean texts (standard buttons, file dialogs, context menus) in the running
// application, and the Korean catalogue of the kit's own texts (core/translation.h: what the
// formats and files libraries report), whatever the machine's language: the windows speak
// Korean only. Call it once the QApplication exists, before any window is made. False when Qt's
// Korean catalogue is missing; the programs then run with Qt's English buttons.
bool InstallQtKoreanTranslations();

}  // namespace wordkit
