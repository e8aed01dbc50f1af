// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "flashpal/companion_dialogs.h"

namespace wordkit::test_support {

// The companion's setting dialogs with scripted outcomes. A dialog that is not scripted fails
// the test. A placement script changes the settings as the dialog's OK would.
class ScriptedCompanionDialogs final : public CompanionDialogs {
 public:
  using PlacementScript = std::function<bool(CompanionSettings&, ProfileStore&)>;

  void ScriptPlacement(PlacementScript script) { placements_.push_back(std::move(script)); }
  void ScriptInterval(std::optional<int> seconds) { intervals_.push_back(seconds); }
  // The seconds each interval dialog opened with.
  const std::vector<int>& IntervalOpenedWith() const { return openedWith_; }
  void ScriptReviewSetting(ReviewSetting setting, std::optional<int> value) {
    reviewSettings_.push_back({setting, value});
  }
  // The value each review setting dialog opened with.
  const std::vector<int>& ReviewSettingOpenedWith() const { return reviewOpenedWith_; }

  bool RunPlacement(CompanionSettings& settings, ProfileStore& profile, QWidget*) override {
    if (placements_.empty()) {
      ADD_FAILURE() << "unexpected placement dialog";
      return false;
    }
    PlacementScript script = std::move(placements_.front());
    placements_.pop_front();
    return script(settings, profile);
  }
  std::optional<int> RunInterval(int seconds, QWidget*) override {
    openedWith_.push_back(seconds);
    if (intervals_.empty()) {
      ADD_FAILURE() << "unexpected interval dialog";
      return std::nullopt;
    }
    const std::optional<int> answer = intervals_.front();
    intervals_.pop_front();
    return answer;
  }
  std::optional<int> RunReviewSetting(ReviewSetting setting, int value, QWidget*) override {
    reviewOpenedWith_.push_back(value);
    if (reviewSettings_.empty() || reviewSettings_.front().first != setting) {
      ADD_FAILURE() << "unexpected review setting dialog";
      return std::nullopt;
    }
    const std::optional<int> answer = reviewSettings_.front().second;
    reviewSettings_.pop_front();
    return answer;
  }

 private:
  std::deque<PlacementScript> placements_;
  std::deque<std::optional<int>> intervals_;
  std::vector<int> openedWith_;
  std::deque<std::pair<ReviewSetting, std::optional<int>>> reviewSettings_;
  std::vector<int> reviewOpenedWith_;
};

}  // namespace wordkit::test_support
