// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/companion_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "flashpal/logic/companion_settings.h"
#include "ui/command_table.h"

namespace wordkit {
namespace {

// Every item as the user meets it, submenus indented: id, text, and how it is drawn.
void Describe(const QMenu& menu, const std::string& indent, std::vector<std::string>& out) {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) {
      out.push_back(indent + "----");
    } else if (action->menu() != nullptr) {
      out.push_back(indent + action->text().toStdString() + " >");
      Describe(*action->menu(), indent + "  ", out);
    } else if (auto* heading = qobject_cast<QWidgetAction*>(action)) {
      const auto* label = qobject_cast<QLabel*>(heading->defaultWidget());
      // Drawn as normal text: an enabled label; it is no command the menu hands back.
      out.push_back(indent + std::to_string(CommandIdOf(*action)) + " " +
                    label->text().toStdString() + (label->isEnabled() ? " (heading)" : " (gray)"));
    } else {
      std::string line =
          indent + std::to_string(CommandIdOf(*action)) + " " + action->text().toStdString();
      if (!action->isEnabled()) {
        line += " (gray)";
      }
      if (action->isChecked()) {
        line += " (checked)";
      }
      out.push_back(line);
    }
  }
}

std::vector<std::string> Items(const CompanionSettings* prepared,
                               std::optional<bool> startsAtLogin = false) {
  const auto menu = BuildCompanionMenu(prepared, startsAtLogin, nullptr);
  std::vector<std::string> out;
  Describe(*menu, "", out);
  return out;
}

TEST(CompanionMenu, PlainFormShowsTheResourceAsItIs) {
  const std::vector<std::string> expected{
      "32812 ☆  화면 조정  ☆ (heading)",
      "단어창 / 케릭창 표시 >",
      "  32796 말풍선 숨기기",
      "  32802 케릭터 윈도 숨기기",
      "32816 단어창 위치 조정",
      "32804 언제나 위에 표시",
      "32851 로그인할 때 시작",
      "----",
      "32813 ◎ 사전 검색 기능 ◎ (heading)",
      "32787 네이버 사전 띄우기",
      "사전 검색 기능 >",
      "  32808 현제 Talk 창의 단어 (gray)",
      "  32809 마우스가 가르키는 단어 (gray)",
      "----",
      "32814 ※  단어 조정  ※ (heading)",
      "32824 노트 불러오기",
      "난이도 조절 >",
      "  32788 상 : 한자만 나와요",
      "  32789 중 : 요미가나와 한자만",
      "  32791 하 : 요미가나, 한자, 뜻",
      "32811 단어 렌덤 출력",
      "32792 다음 단어까지 시간",
      "32821 이전 단어(좌 화살표, F11)",
      "32822 다음 단어(우 화살표, F12)",
      "32870 알았다",
      "32871 몰랐다",
      "32873 평가 되돌리기",
      "32872 복습 순서",
      "32874 목표 기억률…",
      "32875 하루 새 단어 수…",
      "32861 단어 읽어주기",
      "32862 새 단어마다 읽어주기",
      "32863 한자음 보기",
      "----",
      "32793 About ?",
      "32794 종료",
  };
  EXPECT_EQ(Items(nullptr), expected);
}

// "종료" ends the menu in both forms, and no submenu holds a closing item.
TEST(CompanionMenu, ExitIsTheLastItem) {
  const CompanionSettings prepared{};
  for (const CompanionSettings* form :
       {static_cast<const CompanionSettings*>(nullptr), &prepared}) {
    const std::vector<std::string> items = Items(form);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back(), "32794 종료") << (form ? "prepared" : "plain");
    EXPECT_EQ(std::count_if(
                  items.begin(), items.end(),
                  [](const std::string& item) { return item.find("종료") != std::string::npos; }),
              1);
  }
}

// The ids that carry a check mark and whether the look-up items can be chosen.
struct Marks {
  std::set<int> checked;
  bool lookUpEnabled = false;
};

Marks MarksOf(const CompanionSettings* prepared, std::optional<bool> startsAtLogin = false) {
  Marks marks;
  const auto menu = BuildCompanionMenu(prepared, startsAtLogin, nullptr);
  std::vector<QMenu*> pending{menu.get()};
  while (!pending.empty()) {
    QMenu* current = pending.back();
    pending.pop_back();
    for (QAction* action : current->actions()) {
      if (action->menu() != nullptr) {
        pending.push_back(action->menu());
      }
      if (action->isChecked()) {
        marks.checked.insert(CommandIdOf(*action));
      }
      if (CommandIdOf(*action) == 32808) {
        marks.lookUpEnabled = action->isEnabled();
      }
    }
  }
  return marks;
}

TEST(CompanionMenu, PreparedFormMarksTheSettingsInForce) {
  struct Case {
    const char* name;
    int level, topMost, randomOrder, characterHidden, bubbleHidden, dictionaryOpen, webFind;
    std::set<int> checked;
    bool lookUpEnabled;
    int speakEachWord = 0, showHanja = 0;
  };
  const Case cases[] = {
      {"start", 2, 0, 0, 0, 0, 0, 0, {32791}, false},
      {"level 1", 1, 0, 0, 0, 0, 0, 0, {32789}, false},
      {"level 0", 0, 0, 0, 0, 0, 0, 0, {32788}, false},
      {"level 3 marks none", 3, 0, 0, 0, 0, 0, 0, {}, false},
      {"switches on", 2, 1, 1, 1, 1, 0, 0, {32791, 32804, 32811, 32802, 32796}, false},
      {"dictionary open", 2, 0, 0, 0, 0, 1, 0, {32791}, true},
      {"following the bubble", 2, 0, 0, 0, 0, 1, 1, {32791, 32808}, true},
      {"under the mouse, closed", 2, 0, 0, 0, 0, 0, 2, {32791, 32809}, false},
      {"speaking each word", 2, 0, 0, 0, 0, 0, 0, {32791, 32862}, false, 1, 0},
      {"showing the hanja", 2, 0, 0, 0, 0, 0, 0, {32791, 32863}, false, 0, 1},
  };
  for (const Case& c : cases) {
    CompanionSettings settings;
    settings.level = c.level;
    settings.topMost = c.topMost;
    settings.randomOrder = c.randomOrder;
    settings.characterHidden = c.characterHidden;
    settings.bubbleHidden = c.bubbleHidden;
    settings.dictionaryOpen = c.dictionaryOpen;
    settings.webFind = c.webFind;
    settings.speakEachWord = c.speakEachWord;
    settings.showHanja = c.showHanja;
    const Marks marks = MarksOf(&settings);
    EXPECT_EQ(marks.checked, c.checked) << c.name;
    EXPECT_EQ(marks.lookUpEnabled, c.lookUpEnabled) << c.name;
  }
  // The plain form shows none of it, whatever the settings.
  const Marks plain = MarksOf(nullptr);
  EXPECT_TRUE(plain.checked.empty());
  EXPECT_FALSE(plain.lookUpEnabled);
}

TEST(CompanionMenu, ReviewOrderIsMarkedOnlyWhileRandomOrderIsOff) {
  struct Case {
    int reviewOrder, randomOrder;
    std::set<int> checked;
  };
  for (const Case& c :
       {Case{1, 0, {32791, 32872}}, Case{1, 1, {32791, 32811}}, Case{0, 0, {32791}}}) {
    CompanionSettings settings;
    settings.level = 2;
    settings.reviewOrder = c.reviewOrder;
    settings.randomOrder = c.randomOrder;
    EXPECT_EQ(MarksOf(&settings).checked, c.checked) << c.reviewOrder << c.randomOrder;
  }
}

TEST(CompanionMenu, LoginStartItemShowsTheEntryInBothForms) {
  const CompanionSettings settings;
  for (const CompanionSettings* prepared :
       {&settings, static_cast<const CompanionSettings*>(nullptr)}) {
    EXPECT_TRUE(MarksOf(prepared, true).checked.contains(32851));
    EXPECT_FALSE(MarksOf(prepared, false).checked.contains(32851));
    // Without a configuration home there is nothing to switch.
    const std::vector<std::string> items = Items(prepared, std::nullopt);
    EXPECT_NE(std::find(items.begin(), items.end(), "32851 로그인할 때 시작 (gray)"), items.end());
  }
}

// Without a notification area nothing would bring a hidden character back: its command is
// grayed; the rest of the menu stays as it is.
TEST(CompanionMenu, HidingTheCharacterIsGrayedWithoutAWayBack) {
  CompanionSettings settings;
  const auto menu = BuildCompanionMenu(&settings, false, nullptr, false);
  std::vector<std::string> items;
  Describe(*menu, "", items);
  std::vector<std::string> expected = Items(&settings);
  for (std::string& line : expected) {
    if (line == "  32802 케릭터 윈도 숨기기") {
      line += " (gray)";
    }
  }
  EXPECT_EQ(items, expected);
  EXPECT_NE(items, Items(&settings));
}

}  // namespace
}  // namespace wordkit
