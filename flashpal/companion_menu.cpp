// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/companion_menu.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QWidgetAction>

#include <array>

#include "flashpal/companion_commands.h"
#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/companion_texts.h"
#include "ui/command_table.h"
#include "ui/menu_order.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

using namespace command;

const std::array<CommandEntry, 30>& Commands() {
  static const std::array<CommandEntry, 30> table{{
      {kHeadingScreen, u"☆  화면 조정  ☆", u"", u"", u"", {}},
      {kHideBubble, u"말풍선 숨기기", u"", u"", u"", {}},
      {kHideCharacter, u"케릭터 윈도 숨기기", u"", u"", u"", {}},
      {kPlaceBubble, u"단어창 위치 조정", u"", u"", u"", {}},
      {kTopMost, u"언제나 위에 표시", u"", u"", u"", {}},
      {kHeadingDictionary, u"◎ 사전 검색 기능 ◎", u"", u"", u"", {}},
      {kOpenDictionary, u"네이버 사전 띄우기", u"", u"", u"", {}},
      {kLookUpBubbleWord, u"현제 Talk 창의 단어", u"", u"", u"", {}},
      {kLookUpMouseWord, u"마우스가 가르키는 단어", u"", u"", u"", {}},
      {kHeadingWords, u"※  단어 조정  ※", u"", u"", u"", {}},
      {kLoadNote, u"노트 불러오기", u"", u"", u"", {}},
      {kLevelWordOnly, u"상 : 한자만 나와요", u"", u"", u"", {}},
      {kLevelReadingAndWord, u"중 : 요미가나와 한자만", u"", u"", u"", {}},
      {kLevelAll, u"하 : 요미가나, 한자, 뜻", u"", u"", u"", {}},
      {kRandomOrder, u"단어 렌덤 출력", u"", u"", u"", {}},
      {kInterval, u"다음 단어까지 시간", u"", u"", u"", {}},
      {kPreviousWord, u"이전 단어(좌 화살표, F11)", u"", u"", u"", {}},
      {kNextWord, u"다음 단어(우 화살표, F12)", u"", u"", u"", {}},
      {kAbout, u"About ?", u"", u"", u"", {}},
      {kExit, u"종료", u"", u"", u"", {}},
      {kStartAtLogin, kStartAtLoginItem, u"", u"", u"", {}},
      {kSpeakWord, kSpeakWordItem, u"", u"", u"", {}},
      {kSpeakEachWord, kSpeakEachWordItem, u"", u"", u"", {}},
      {kShowHanja, kShowHanjaItem, u"", u"", u"", {}},
      {kGradeKnown, u"알았다", u"", u"", u"", {}},
      {kGradeForgotten, u"몰랐다", u"", u"", u"", {}},
      {kReviewOrder, u"복습 순서", u"", u"", u"", {}},
      {kUndoGrade, u"평가 되돌리기", u"", u"", u"", {}},
      {kDesiredRetention, u"목표 기억률…", u"", u"", u"", {}},
      {kNewWordsPerDay, u"하루 새 단어 수…", u"", u"", u"", {}},
  }};
  return table;
}

// The menu's layout: a command, a heading, a separator, or a submenu of the items that follow
// up to its end.
enum class Kind { Command, Heading, Separator, Submenu, EndSubmenu };
struct Item {
  Kind kind;
  int id = 0;
  std::u16string_view title{};
};

constexpr std::array<Item, 39> kLayout{{
    {Kind::Heading, kHeadingScreen},
    {Kind::Submenu, 0, u"단어창 / 케릭창 표시"},
    {Kind::Command, kHideBubble},
    {Kind::Command, kHideCharacter},
    {Kind::EndSubmenu},
    {Kind::Command, kPlaceBubble},
    {Kind::Command, kTopMost},
    {Kind::Command, kStartAtLogin},
    {Kind::Separator},
    {Kind::Heading, kHeadingDictionary},
    {Kind::Command, kOpenDictionary},
    {Kind::Submenu, 0, u"사전 검색 기능"},
    {Kind::Command, kLookUpBubbleWord},
    {Kind::Command, kLookUpMouseWord},
    {Kind::EndSubmenu},
    {Kind::Separator},
    {Kind::Heading, kHeadingWords},
    {Kind::Command, kLoadNote},
    {Kind::Submenu, 0, u"난이도 조절"},
    {Kind::Command, kLevelWordOnly},
    {Kind::Command, kLevelReadingAndWord},
    {Kind::Command, kLevelAll},
    {Kind::EndSubmenu},
    {Kind::Command, kRandomOrder},
    {Kind::Command, kInterval},
    {Kind::Command, kPreviousWord},
    {Kind::Command, kNextWord},
    {Kind::Command, kGradeKnown},
    {Kind::Command, kGradeForgotten},
    {Kind::Command, kUndoGrade},
    {Kind::Command, kReviewOrder},
    {Kind::Command, kDesiredRetention},
    {Kind::Command, kNewWordsPerDay},
    {Kind::Command, kSpeakWord},
    {Kind::Command, kSpeakEachWord},
    {Kind::Command, kShowHanja},
    {Kind::Separator},
    {Kind::Command, kAbout},
    {Kind::Command, kExit},
}};

// A heading: a line of text in the menu that no click or key chooses, drawn as normal text.
QAction* Heading(const CommandEntry& entry, QMenu& menu) {
  auto* heading = new QWidgetAction(&menu);
  auto* label = new QLabel(ToQString(entry.menuText));
  label->setContentsMargins(menu.style()->pixelMetric(QStyle::PM_MenuHMargin) + 24, 3, 12, 3);
  heading->setDefaultWidget(label);
  heading->setData(entry.id);
  heading->setText(label->text());
  return heading;
}

bool CheckedIn(const CompanionSettings& s, int id) {
  switch (id) {
    case kLevelWordOnly:
      return s.level == 0;
    case kLevelReadingAndWord:
      return s.level == 1;
    case kLevelAll:
      return s.level == 2;
    case kTopMost:
      return s.topMost != 0;
    case kRandomOrder:
      return s.randomOrder != 0;
    case kReviewOrder:
      return ReviewOrderInForce(s);
    case kHideCharacter:
      return s.characterHidden != 0;
    case kHideBubble:
      return s.bubbleHidden != 0;
    case kLookUpBubbleWord:
      return s.webFind == 1;
    case kLookUpMouseWord:
      return s.webFind == 2;
    case kSpeakEachWord:
      return s.speakEachWord != 0;
    case kShowHanja:
      return s.showHanja != 0;
    default:
      return false;
  }
}

}  // namespace

std::unique_ptr<QMenu> BuildCompanionMenu(const CompanionSettings* prepared,
                                          std::optional<bool> startsAtLogin, QWidget* parent,
                                          bool characterCanHide) {
  auto menu = std::make_unique<QMenu>(QStringLiteral("Popup Menu"), parent);
  menu->setObjectName(QStringLiteral("companionMenu"));
  QMenu* current = menu.get();
  for (const Item& item : kLayout) {
    switch (item.kind) {
      case Kind::Separator:
        current->addSeparator();
        break;
      case Kind::Submenu:
        current = current->addMenu(ToQString(item.title));
        break;
      case Kind::EndSubmenu:
        current = menu.get();
        break;
      case Kind::Heading:
        current->addAction(Heading(*FindCommand(Commands(), item.id), *current));
        break;
      case Kind::Command: {
        const CommandEntry& entry = *FindCommand(Commands(), item.id);
        QAction* action = MakeCommandAction(entry, CommandPicture(entry, QIcon()), current);
        const bool lookUp = item.id == kLookUpBubbleWord || item.id == kLookUpMouseWord;
        if (lookUp) {
          action->setEnabled(prepared != nullptr && prepared->dictionaryOpen != 0);
        }
        if (item.id == kHideCharacter && !characterCanHide) {
          action->setEnabled(false);
        }
        const bool loginStart = item.id == kStartAtLogin;
        if (loginStart) {
          action->setEnabled(startsAtLogin.has_value());
        }
        // Only a marked item is checkable: an unmarked one shows no empty box. The login start
        // item shows its mark in both forms: it reads a file, not the settings.
        if (loginStart ? startsAtLogin.value_or(false)
                       : prepared != nullptr && CheckedIn(*prepared, item.id)) {
          action->setCheckable(true);
          action->setChecked(true);
        }
        current->addAction(action);
        break;
      }
    }
  }
  KeepClosingItemLast(*menu, kExit);
  return menu;
}

}  // namespace wordkit
