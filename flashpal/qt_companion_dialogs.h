// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "flashpal/companion_dialogs.h"
#include "seams/prompts.h"

namespace wordkit {

// The setting dialogs as windows; their refusals are shown through the prompts.
class QtCompanionDialogs final : public CompanionDialogs {
 public:
  explicit QtCompanionDialogs(Prompts& prompts) : prompts_(prompts) {}

  bool RunPlacement(CompanionSettings& settings, ProfileStore& profile, QWidget* owner) override;
  std::optional<int> RunInterval(int seconds, QWidget* owner) override;
  std::optional<int> RunReviewSetting(ReviewSetting setting, int value, QWidget* owner) override;

 private:
  Prompts& prompts_;
};

}  // namespace wordkit
