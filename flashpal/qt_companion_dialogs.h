#pragma once

#include "flashpal/companion_dialogs.h"

namespace wordkit {

// The setting dialogs as windows.
class QtCompanionDialogs final : public CompanionDialogs {
 public:
  bool RunPlacement(CompanionSettings& settings, ProfileStore& profile, RandomSource& random,
                    QWidget* owner) override;
  std::optional<int> RunInterval(int seconds, QWidget* owner) override;
};

}  // namespace wordkit
