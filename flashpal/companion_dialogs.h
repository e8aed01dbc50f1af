// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

class QWidget;

namespace wordkit {

struct CompanionSettings;
class ProfileStore;

// The review order's settings that a number dialog sets.
enum class ReviewSetting { Retention, NewWordsPerDay };

// The setting dialogs the companion's menu opens, each run modally in front of owner.
class CompanionDialogs {
 public:
  virtual ~CompanionDialogs() = default;
  // The bubble's placement and opacity; true on OK, when the dialog has written the profile keys
  // and updated bubbleRect and alpha of the settings.
  virtual bool RunPlacement(CompanionSettings& settings, ProfileStore& profile, QWidget* owner) = 0;
  // The word interval, opened with the given seconds; the seconds chosen on OK.
  virtual std::optional<int> RunInterval(int seconds, QWidget* owner) = 0;
  // A review setting (percent, or words a day), opened with the value in force; the value
  // chosen on OK.
  virtual std::optional<int> RunReviewSetting(ReviewSetting setting, int value, QWidget* owner) = 0;
};

}  // namespace wordkit
