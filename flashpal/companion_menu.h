// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>

class QMenu;
class QWidget;

namespace wordkit {

struct CompanionSettings;

// Popup menu 130. With the settings it is the prepared form: a check mark on the level in force,
// on the switches that are on, and the dictionary look-up items usable only while a dictionary
// window is open. Without them it is the plain form, as the menu resource holds it: no check
// marks, the look-up items grayed. The headings cannot be chosen but read as normal text.
// After "언제나 위에 표시" comes "로그인할 때 시작", marked in both forms when startsAtLogin is
// true and grayed when it is unknown (nothing to switch). Every action carries its command id
// (CommandIdOf). Without a way back to the menu once the character is hidden
// (`characterCanHide` false: no notification area), the command that hides the character is
// grayed.
std::unique_ptr<QMenu> BuildCompanionMenu(const CompanionSettings* prepared,
                                          std::optional<bool> startsAtLogin, QWidget* parent,
                                          bool characterCanHide = true);

}  // namespace wordkit
