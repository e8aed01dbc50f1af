// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/qt_companion_dialogs.h"

#include "flashpal/review_setting_dlg.h"
#include "flashpal/set_screen_dlg.h"
#include "flashpal/set_time_dlg.h"

namespace wordkit {

bool QtCompanionDialogs::RunPlacement(CompanionSettings& settings, ProfileStore& profile,
                                      QWidget* owner) {
  CSetScreen dialog(settings, profile, prompts_, owner);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<int> QtCompanionDialogs::RunInterval(int seconds, QWidget* owner) {
  CSetTimeDialog dialog(seconds, prompts_, owner);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.Seconds();
}

std::optional<int> QtCompanionDialogs::RunReviewSetting(ReviewSetting setting, int value,
                                                        QWidget* owner) {
  ReviewSettingDialog dialog(setting, value, prompts_, owner);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.Value();
}

}  // namespace wordkit
