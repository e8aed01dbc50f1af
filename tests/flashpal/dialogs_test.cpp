// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/placement.h"
#include "flashpal/review_setting_dlg.h"
#include "flashpal/set_screen_dlg.h"
#include "flashpal/set_time_dlg.h"
#include "tests/support/qt_test_support.h"
#include "tests/support/recording_profile_store.h"
#include "tests/support/scripted_prompts.h"

namespace wordkit {
namespace {

using test_support::ProfileWrite;
using test_support::RecordingProfileStore;
using test_support::ScriptedPrompts;

const std::u16string kEnterInteger = u"Please enter an integer.";

QLineEdit& Field(QDialog& dialog, int id) {
  auto* field = dialog.findChild<QLineEdit*>(QString::number(id));
  EXPECT_NE(field, nullptr);
  return *field;
}

void PressOk(QDialog& dialog) {
  auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("1"));
  ASSERT_NE(ok, nullptr);
  ok->click();
}

// The ways a user leaves a dialog without OK.
enum class Leave { Escape, CloseBox };

void LeaveWithout(QDialog& dialog, Leave leave) {
  if (leave == Leave::Escape) {
    QTest::keyClick(&dialog, Qt::Key_Escape);
  } else {
    dialog.close();
  }
}

class SetTimeDialogTest : public ::testing::Test {
 protected:
  ScriptedPrompts prompts_;
};

TEST_F(SetTimeDialogTest, OkTakesSecondsFromOneToSixtyAndRefusesTheRest) {
  struct Case {
    QString typed;
    std::optional<int> seconds;  // nothing: refused, the dialog stays open
    std::u16string message;
  };
  const std::u16string range = u"Please enter an integer between 1 and 60.";
  const Case cases[] = {
      {"5", 5, {}},
      {"1", 1, {}},
      {"60", 60, {}},
      {"007", 7, {}},
      {"0", {}, range},
      {"61", {}, range},
      {"", {}, kEnterInteger},
      {"1.5", {}, kEnterInteger},
      {"x", {}, kEnterInteger},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    prompts_.Forget();
    CSetTimeDialog dialog(30, prompts_, nullptr);
    dialog.show();
    Field(dialog, CSetTimeDialog::kSecondsField).setText(c.typed);
    PressOk(dialog);
    if (c.seconds) {
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_EQ(dialog.Seconds(), *c.seconds);
      EXPECT_TRUE(prompts_.Events().empty());
    } else {
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(dialog.Seconds(), 30);
      EXPECT_EQ(prompts_.Messages(), std::vector<std::u16string>{c.message});
      EXPECT_TRUE(test_support::WaitUntil([&] {
        return QApplication::focusWidget() == &Field(dialog, CSetTimeDialog::kSecondsField);
      }));
    }
  }
}

TEST_F(SetTimeDialogTest, TheReviewSettingsTakeTheirRangesAndRefuseTheRest) {
  struct Case {
    ReviewSetting setting;
    QString typed;
    std::optional<int> value;  // nothing: refused, the dialog stays open
    std::u16string message;
  };
  const std::u16string percent = u"Please enter an integer between 70 and 97.";
  const std::u16string words = u"Please enter an integer between 0 and 1000.";
  const Case cases[] = {
      {ReviewSetting::Retention, "85", 85, {}},
      {ReviewSetting::Retention, "70", 70, {}},
      {ReviewSetting::Retention, "97", 97, {}},
      {ReviewSetting::Retention, "69", {}, percent},
      {ReviewSetting::Retention, "98", {}, percent},
      {ReviewSetting::Retention, "", {}, kEnterInteger},
      {ReviewSetting::NewWordsPerDay, "0", 0, {}},
      {ReviewSetting::NewWordsPerDay, "1000", 1000, {}},
      {ReviewSetting::NewWordsPerDay, "1001", {}, words},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    prompts_.Forget();
    ReviewSettingDialog dialog(c.setting, 90, prompts_, nullptr);
    EXPECT_EQ(dialog.windowTitle(), c.setting == ReviewSetting::Retention
                                        ? QStringLiteral("목표 기억률")
                                        : QStringLiteral("하루 새 단어 수"));
    EXPECT_EQ(Field(dialog, ReviewSettingDialog::kValueField).text(), QStringLiteral("90"));
    dialog.show();
    Field(dialog, ReviewSettingDialog::kValueField).setText(c.typed);
    PressOk(dialog);
    if (c.value) {
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(dialog.Value(), *c.value);
      EXPECT_TRUE(prompts_.Events().empty());
    } else {
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(dialog.Value(), 90);
      EXPECT_EQ(prompts_.Messages(), std::vector<std::u16string>{c.message});
    }
  }
}

TEST_F(SetTimeDialogTest, OpensWithTheSecondsAndACaption) {
  CSetTimeDialog dialog(0, prompts_, nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("시간 설정 박스"));
  EXPECT_EQ(Field(dialog, CSetTimeDialog::kSecondsField).text(), QStringLiteral("0"));
  // A hand-edited 500 ms shows 0, which OK refuses.
  dialog.show();
  PressOk(dialog);
  EXPECT_EQ(prompts_.Messages(),
            std::vector<std::u16string>{u"Please enter an integer between 1 and 60."});
}

TEST_F(SetTimeDialogTest, TheFieldTakesOnlyDigitsFromTheKeyboardButPasteIsCheckedOnOk) {
  CSetTimeDialog dialog(30, prompts_, nullptr);
  dialog.show();
  QLineEdit& field = Field(dialog, CSetTimeDialog::kSecondsField);
  field.clear();
  QTest::keyClicks(&field, QStringLiteral("1a-2 "));
  EXPECT_EQ(field.text(), QStringLiteral("12"));
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.text(), QStringLiteral("1"));

  QApplication::clipboard()->setText(QStringLiteral("x"));
  field.paste();
  EXPECT_EQ(field.text(), QStringLiteral("1x"));
  PressOk(dialog);
  EXPECT_EQ(prompts_.Messages(), std::vector<std::u16string>{kEnterInteger});
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SetTimeDialogTest, EscapeAndTheCloseBoxCancelAfterARefusedValue) {
  for (Leave leave : {Leave::Escape, Leave::CloseBox}) {
    CSetTimeDialog dialog(30, prompts_, nullptr);
    dialog.show();
    Field(dialog, CSetTimeDialog::kSecondsField).setText(QStringLiteral("99"));
    PressOk(dialog);
    Field(dialog, CSetTimeDialog::kSecondsField).setText(QStringLiteral("5"));
    LeaveWithout(dialog, leave);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Seconds(), 30);
  }
}

TEST_F(SetTimeDialogTest, EnterPressesOk) {
  CSetTimeDialog dialog(30, prompts_, nullptr);
  dialog.show();
  QLineEdit& field = Field(dialog, CSetTimeDialog::kSecondsField);
  field.setText(QStringLiteral("8"));
  QTest::keyClick(&field, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Seconds(), 8);
}

class SetScreenTest : public ::testing::Test {
 protected:
  SetScreenTest() {
    settings_.workArea = {0, 0, 1280, 984};
    settings_.bubbleRect = {40, 50, 300, 150};
    settings_.characterSize = {200, 250};
    settings_.alpha = 192;
  }

  QRadioButton& Place(CSetScreen& dialog, PlacementChoice choice) {
    auto* place = dialog.findChild<QRadioButton*>(QString::number(static_cast<int>(choice)));
    EXPECT_NE(place, nullptr);
    return *place;
  }

  CompanionSettings settings_;
  RecordingProfileStore profile_;
  ScriptedPrompts prompts_;
};

TEST_F(SetScreenTest, OpensWithTheTransparencyAndNoPlaceChosen) {
  CSetScreen dialog(settings_, profile_, prompts_, nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("단어창, 화면내 위치 및 투명도 설정"));
  EXPECT_EQ(Field(dialog, CSetScreen::kTransparencyField).text(), QStringLiteral("192"));
  const QList<QRadioButton*> places = dialog.findChildren<QRadioButton*>();
  EXPECT_EQ(places.size(), 7);
  for (QRadioButton* place : places) {
    EXPECT_FALSE(place->isChecked()) << place->text().toStdString();
  }
  // One group: choosing a place gives up the one chosen before.
  Place(dialog, PlacementChoice::TopLeft).click();
  Place(dialog, PlacementChoice::BesideCharacter).click();
  EXPECT_FALSE(Place(dialog, PlacementChoice::TopLeft).isChecked());
  EXPECT_EQ(Place(dialog, PlacementChoice::BesideCharacter).text(), QStringLiteral("케릭창 옆에"));
}

TEST_F(SetScreenTest, OkStoresTransparencyRandomFlagAndPlace) {
  struct Case {
    const char* name;
    QString typed;
    PlacementChoice choice;
    int alpha;
    int random;
    QPoint place;
  };
  const Case cases[] = {
      {"top right", "192", PlacementChoice::TopRight, 192, 0, {980, 0}},
      {"centre", "0", PlacementChoice::Centre, 0, 0, {490, 417}},
      {"beside the character", "255", PlacementChoice::BesideCharacter, 255, 0, {780, 734}},
      {"bottom left", "100", PlacementChoice::BottomLeft, 100, 0, {0, 834}},
      {"random keeps the last place", "7", PlacementChoice::Random, 7, 1, {40, 50}},
      {"no place chosen keeps the last place", "192", PlacementChoice::None, 192, 0, {40, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings_.bubbleRect = {40, 50, 300, 150};
    settings_.bubbleRandomPlace = 1 - c.random;
    profile_ = {};
    CSetScreen dialog(settings_, profile_, prompts_, nullptr);
    dialog.show();
    Field(dialog, CSetScreen::kTransparencyField).setText(c.typed);
    if (c.choice != PlacementChoice::None) {
      Place(dialog, c.choice).click();
    }
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(settings_.alpha, c.alpha);
    EXPECT_EQ(settings_.bubbleRandomPlace, c.random);
    EXPECT_EQ(settings_.bubbleRect, (WindowRect{c.place.x(), c.place.y(), 300, 150}));
    std::vector<ProfileWrite> writes{{"Talk", "Alpha", c.alpha}};
    if (c.random != 0) {
      writes.push_back({"Talk", "Talk_Posiont_Random", 1});
    }
    writes.push_back({"Talk", "Pos_X", c.place.x()});
    writes.push_back({"Talk", "Pos_Y", c.place.y()});
    EXPECT_EQ(profile_.Writes(), writes);
    EXPECT_TRUE(prompts_.Events().empty());
  }
}

TEST_F(SetScreenTest, ARefusedTransparencyKeepsTheDialogOpenAndChangesNothing) {
  struct Case {
    QString typed;
    std::u16string message;
  };
  const std::u16string range = u"Please enter an integer between 0 and 255.";
  const Case cases[] = {
      {"300", range}, {"-1", range}, {"256", range}, {"abc", kEnterInteger}, {"", kEnterInteger},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    prompts_.Forget();
    CSetScreen dialog(settings_, profile_, prompts_, nullptr);
    dialog.show();
    Field(dialog, CSetScreen::kTransparencyField).setText(c.typed);
    Place(dialog, PlacementChoice::Random).click();
    PressOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompts_.Messages(), std::vector<std::u16string>{c.message});
    EXPECT_TRUE(test_support::WaitUntil([&] {
      return QApplication::focusWidget() == &Field(dialog, CSetScreen::kTransparencyField);
    }));
    EXPECT_EQ(settings_.alpha, 192);
    EXPECT_EQ(settings_.bubbleRandomPlace, 0);
    EXPECT_TRUE(profile_.Writes().empty());
  }
}

TEST_F(SetScreenTest, EscapeAndTheCloseBoxCancelAfterARefusedValue) {
  for (Leave leave : {Leave::Escape, Leave::CloseBox}) {
    CSetScreen dialog(settings_, profile_, prompts_, nullptr);
    dialog.show();
    Field(dialog, CSetScreen::kTransparencyField).setText(QStringLiteral("300"));
    Place(dialog, PlacementChoice::TopRight).click();
    PressOk(dialog);
    Field(dialog, CSetScreen::kTransparencyField).setText(QStringLiteral("10"));
    LeaveWithout(dialog, leave);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(settings_.alpha, 192);
    EXPECT_EQ(settings_.bubbleRect, (WindowRect{40, 50, 300, 150}));
    EXPECT_EQ(settings_.bubbleRandomPlace, 0);
    EXPECT_TRUE(profile_.Writes().empty());
  }
}

}  // namespace
}  // namespace wordkit
