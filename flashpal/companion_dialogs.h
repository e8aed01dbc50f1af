// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

class QWidget;

namespace wordkit {

struct CompanionSettings;
class ProfileStore;

// The two setting dialogs the companion's menu opens, each run modally in front of owner.
class CompanionDialogs {
 public:
  virtual ~CompanionDialogs() = default;
  // The bubble's placement and opacity; true on OK, when the dialog has written the profile keys
  // and updated bubbleRect and alpha of the settings.
  virtual bool RunPlacement(CompanionSettings& settings, ProfileStore& profile, QWidget* owner) = 0;
  // The word interval, opened with the given seconds; the seconds chosen on OK.
  virtual std::optional<int> RunInterval(int seconds, QWidget* owner) = 0;
};

}  // namespace wordkit
