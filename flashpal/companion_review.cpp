// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/companion_review.h"

#include <utility>

#include "flashpal/bubble_window.h"
#include "flashpal/companion_commands.h"
#include "flashpal/logic/profile_keys.h"
#include "flashpal/logic/review/review_settings.h"
#include "flashpal/logic/review_dialogs.h"

namespace wordkit {

CompanionReview::CompanionReview(CompanionSettings& settings, ProfileStore& profile,
                                 CompanionDialogs& dialogs, Hooks hooks)
    : settings_(settings), profile_(profile), dialogs_(dialogs), hooks_(std::move(hooks)) {}

void CompanionReview::ReadSettings() {
  // Written only by their menu items and dialogs.
  settings_.reviewOrder = ReadSetting(profile_, profile::kReviewOrder);
  const ReviewSettings review = ReadReviewSettings(profile_);
  settings_.desiredRetention = review.retentionPercent;
  settings_.newWordsPerDay = review.newWordsPerDay;
}

bool CompanionReview::OnCommand(int id) {
  switch (id) {
    case command::kGradeKnown:
      OnGrade(ReviewGrade::Known);
      return true;
    case command::kGradeForgotten:
      OnGrade(ReviewGrade::Forgotten);
      return true;
    case command::kUndoGrade:
      OnUndo();
      return true;
    case command::kReviewOrder:
      OnReviewOrder();
      return true;
    case command::kDesiredRetention:
      OnSetting(ReviewSetting::Retention);
      return true;
    case command::kNewWordsPerDay:
      OnSetting(ReviewSetting::NewWordsPerDay);
      return true;
    default:
      return false;
  }
}

void CompanionReview::FinishWriting() {
  if (CTalk* bubble = hooks_.bubble()) {
    bubble->Deck().Review().FinishWriting();
  }
}

void CompanionReview::OnGrade(ReviewGrade grade) {
  if (CTalk* bubble = hooks_.bubble(); bubble && bubble->Deck().Grade(grade)) {
    bubble->RequestRepaint();  // the grade's mark
  }
}

void CompanionReview::OnUndo() {
  if (CTalk* bubble = hooks_.bubble(); bubble && bubble->Deck().UndoGrade()) {
    bubble->RequestRepaint();  // the word back, without its mark
  }
}

// Review order on brings the word it picks at once; off goes on in book order from the word on
// show. Random order goes off first, loading the book in its order.
void CompanionReview::OnReviewOrder() {
  const bool on = !ReviewOrderInForce(settings_);
  settings_.reviewOrder = on ? 1 : 0;
  CTalk* bubble = hooks_.bubble();
  if (on && settings_.randomOrder != 0) {
    settings_.randomOrder = 0;
    hooks_.reloadDeck();  // which brings the word the review order picks
    WriteSetting(profile_, profile::kRandom, 0);
  } else if (on && bubble) {
    bubble->Deck().ShowMostDue();
    bubble->RequestRepaint();
  } else if (bubble) {
    bubble->RequestRepaint();  // without the review order's mark
  }
  WriteSetting(profile_, profile::kReviewOrder, settings_.reviewOrder);
}

void CompanionReview::OnSetting(ReviewSetting setting) {
  const bool retention = setting == ReviewSetting::Retention;
  const std::optional<int> chosen = dialogs_.RunReviewSetting(
      setting, retention ? settings_.desiredRetention : settings_.newWordsPerDay,
      hooks_.dialogOwner());
  if (!chosen) {
    return;
  }
  if (retention) {
    ApplyRetentionPercent(settings_, profile_, *chosen);
  } else {
    ApplyNewWordsPerDay(settings_, profile_, *chosen);
  }
  if (CTalk* bubble = hooks_.bubble()) {
    bubble->Deck().ReviewSettingsChanged();
  }
}

}  // namespace wordkit
