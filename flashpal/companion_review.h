// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "core/review_file.h"
#include "flashpal/companion_dialogs.h"
#include "flashpal/logic/companion_settings.h"
#include "seams/profile_store.h"

class QWidget;

namespace wordkit {

class CTalk;

// The companion's side of grading: the two grades, taking the last one back, the review order
// and its two settings. The application routes those commands here; the marks they leave are
// the bubble's (review_marks.h).
class CompanionReview {
 public:
  struct Hooks {
    std::function<CTalk*()> bubble;    // none while the bubble is hidden
    std::function<void()> reloadDeck;  // the book in use, loaded again in the order in force
    std::function<QWidget*()> dialogOwner;
  };
  CompanionReview(CompanionSettings& settings, ProfileStore& profile, CompanionDialogs& dialogs,
                  Hooks hooks);

  // Reads the review order's keys; at start, before the first bubble loads its deck.
  void ReadSettings();
  // Answers the command when it is one of the review order's; false otherwise.
  bool OnCommand(int id);
  // Before the bubble goes (hidden, or the companion ending): the grades on the disk, and a
  // sync that failed told.
  void FinishWriting();

 private:
  void OnGrade(ReviewGrade grade);
  void OnUndo();
  void OnReviewOrder();
  void OnSetting(ReviewSetting setting);

  CompanionSettings& settings_;
  ProfileStore& profile_;
  CompanionDialogs& dialogs_;
  Hooks hooks_;
};

}  // namespace wordkit
