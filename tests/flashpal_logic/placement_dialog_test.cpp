// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/placement_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utf.h"
#include "flashpal/logic/settings_profile.h"
#include "tests/support/recording_profile_store.h"

namespace wordkit {
namespace {

using test_support::ProfileWrite;
using test_support::RecordingProfileStore;

// The reference screen: work area right 1280, bottom 984; bubble 300 x 150; character 200 x 250.
class PlacementDialogTest : public ::testing::Test {
 protected:
  PlacementDialogTest() {
    settings.workArea = {0, 0, 1280, 984};
    settings.bubbleRect = {0, 0, 300, 150};
    settings.characterSize = {200, 250};
    settings.alpha = 192;
  }

  // Talk_Posiont_Random is written only when random placement is chosen.
  std::vector<ProfileWrite> ExpectedWrites(int alpha, int randomFlag, ScreenPoint place) {
    std::vector<ProfileWrite> writes = {{"Talk", "Alpha", alpha}};
    if (randomFlag != 0) {
      writes.push_back({"Talk", "Talk_Posiont_Random", 1});
    }
    writes.push_back({"Talk", "Pos_X", place.x});
    writes.push_back({"Talk", "Pos_Y", place.y});
    return writes;
  }

  CompanionSettings settings;
  RecordingProfileStore store;
};

TEST_F(PlacementDialogTest, RefusedTransparencyKeepsEverything) {
  settings.bubbleRect = {40, 50, 300, 150};
  settings.bubbleRandomPlace = 1;
  const std::vector<std::pair<std::u16string, std::u16string>> cases = {
      {u"300", u"Please enter an integer between 0 and 255."},
      {u"-1", u"Please enter an integer between 0 and 255."},
      {u"abc", u"Please enter an integer."},
      {u"", u"Please enter an integer."},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(ToUtf8(text));
    const DialogConfirmation result =
        ConfirmPlacementDialog(settings, store, text, PlacementChoice::TopRight);
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(ToUtf8(result.message), ToUtf8(message));
    EXPECT_EQ(settings.alpha, 192);
    EXPECT_EQ(settings.bubbleRect, (WindowRect{40, 50, 300, 150}));
    EXPECT_EQ(settings.bubbleRandomPlace, 1);
    EXPECT_TRUE(store.Writes().empty());
  }
}

struct ChoiceCase {
  const char* name;
  PlacementChoice choice;
  ScreenPoint place;
  int randomFlag;
};

TEST_F(PlacementDialogTest, EachChoiceIsStoredAtOnce) {
  const std::vector<ChoiceCase> cases = {
      {"top left", PlacementChoice::TopLeft, {0, 0}, 0},
      {"top right", PlacementChoice::TopRight, {980, 0}, 0},
      {"bottom left", PlacementChoice::BottomLeft, {0, 834}, 0},
      {"bottom right", PlacementChoice::BottomRight, {980, 834}, 0},
      {"centre", PlacementChoice::Centre, {490, 417}, 0},
      {"beside the character", PlacementChoice::BesideCharacter, {780, 734}, 0},
      {"random, first use: the top-left corner", PlacementChoice::Random, {0, 0}, 1},
      {"none selected, first use: the top-left corner", PlacementChoice::None, {0, 0}, 0},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    CompanionSettings fresh;
    fresh.workArea = settings.workArea;
    fresh.bubbleRect = settings.bubbleRect;
    fresh.characterSize = settings.characterSize;
    RecordingProfileStore profile;

    const DialogConfirmation result = ConfirmPlacementDialog(fresh, profile, u"128", c.choice);
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(fresh.alpha, 128);
    EXPECT_EQ(fresh.bubbleRect, (WindowRect{c.place.x, c.place.y, 300, 150}));
    EXPECT_EQ(fresh.bubbleRandomPlace, c.randomFlag);
    EXPECT_EQ(profile.Writes(), ExpectedWrites(128, c.randomFlag, c.place));
  }
}

TEST_F(PlacementDialogTest, RandomStartsFromTheDialogsLastPlace) {
  ASSERT_TRUE(
      ConfirmPlacementDialog(settings, store, u"192", PlacementChoice::BottomRight).accepted);
  store.ForgetWrites();
  ASSERT_TRUE(ConfirmPlacementDialog(settings, store, u"192", PlacementChoice::Random).accepted);
  EXPECT_EQ(settings.bubbleRect, (WindowRect{980, 834, 300, 150}));
  EXPECT_EQ(store.Writes(), ExpectedWrites(192, 1, {980, 834}));
}

// Leaving random placement stops the jumps of this bubble, but the profile keeps 1 until exit:
// a bubble made again before then reads it and jumps again; the exit writes the off state.
TEST_F(PlacementDialogTest, LeavingRandomPlacementReachesTheProfileAtExit) {
  ASSERT_TRUE(ConfirmPlacementDialog(settings, store, u"192", PlacementChoice::Random).accepted);
  ASSERT_EQ(store.Stored("Talk", "Talk_Posiont_Random"), 1);

  ASSERT_TRUE(ConfirmPlacementDialog(settings, store, u"192", PlacementChoice::TopLeft).accepted);
  EXPECT_EQ(settings.bubbleRandomPlace, 0);
  EXPECT_EQ(store.Stored("Talk", "Talk_Posiont_Random"), 1);

  LoadBubbleSettings(settings, store, {300, 150}, {200, 250});
  EXPECT_EQ(settings.bubbleRandomPlace, 1);

  settings.bubbleRandomPlace = 0;
  saveSettingsOnExit(settings, store);
  EXPECT_EQ(store.Stored("Talk", "Talk_Posiont_Random"), 0);
}

}  // namespace
}  // namespace wordkit
