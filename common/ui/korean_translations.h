// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wordkit {

// Installs Qt's own Korean texts (standard buttons, file dialogs, context menus) in the running
// application, whatever the machine's language: the kit speaks Korean only. Call it once the
// QApplication exists, before any window is made. False when Qt's Korean catalogue is missing;
// the programs then run with Qt's English buttons.
bool InstallQtKoreanTranslations();

}  // namespace wordkit
