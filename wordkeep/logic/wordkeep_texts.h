// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "wordkit_version.h"

namespace wordkit {

// The editor's fixed texts, letter for letter as the user sees them.
inline constexpr std::u16string_view kProgramCaption = u"Wordkeep";
inline constexpr std::u16string_view kFrameTitle = u"일어 단어 노트장~~~~~ ver " WORDKIT_VERSION;
inline constexpr std::u16string_view kAboutVersionLine = u"Wordkeep 버전 " WORDKIT_VERSION;
// The trailing blanks give the two panes their widths.
inline constexpr std::u16string_view kSelectedPaneStart =
    u"선택한 단어가 몇번째?                              ";
inline constexpr std::u16string_view kCountPaneStart = u"단어장의 등록 단어수              ";
inline constexpr std::u16string_view kIdlePrompt = u"Ready";
inline constexpr std::u16string_view kRemoteDialogPrompt = u"리모트 박스를 띄운다.";

inline constexpr std::u16string_view kNewBookMessage = u"새 단어장 생성!, 파일을 만드세요";
inline constexpr std::u16string_view kNoSuchWordMessage = u"검색하려는 단어가 없습니다.";
inline constexpr std::u16string_view kQuitQuestion = u"일어 노트장을 종료합니까?";
inline constexpr std::u16string_view kQuitCaption = u"정말 종료를?!";
// The question of every way out while the book holds changes that are not in its file (a save
// failed).
inline constexpr std::u16string_view kQuitUnsavedQuestion =
    u"일어 노트장을 종료합니까?\n\n화면의 단어장에 파일에 저장하지 못한 변경이 있습니다. "
    u"저장하지 않고 종료하면 이 변경을 잃습니다."
    u"\n\n예: 먼저 단어장을 저장하고(Note Save) 저장되면 종료합니다."
    u"\n아니요: 저장하지 않고 종료합니다."
    u"\n취소: 종료하지 않습니다.";

// A command that would change or save the book while a big one is still being read.
inline constexpr std::u16string_view kStillLoadingStatus =
    u"단어장을 읽는 중입니다. 다 읽은 뒤에 다시 해 주세요.";
// The same while a save waits for another program that is saving the same book.
inline constexpr std::u16string_view kStillSavingStatus =
    u"다른 프로그램이 단어장을 저장하고 있어서 기다리는 중입니다. 저장한 뒤에 다시 해 주세요.";

inline constexpr std::u16string_view kEntryDialogCaption = u"일본어 단어 암기장";
// The start-up open dialog's caption when there is no book to offer yet.
inline constexpr std::u16string_view kFirstBookCaption =
    u"단어장을 열거나, 취소하면 빈 단어장으로 시작합니다";

// Help → 사용 설명서 when the guide is not where the package puts it.
inline constexpr std::u16string_view kGuideMissingMessage =
    u"사용 설명서(share/wordkit/help/guide.html)를 찾을 수 없습니다. 프로그램을 다시 설치해 "
    u"주세요.";

// Why 발음 듣기 says nothing.
inline constexpr std::u16string_view kNothingToSpeak = u"읽어 줄 단어가 없습니다.";
inline constexpr std::u16string_view kNoReadingToSpeak =
    u"요미가나가 없어 읽어 줄 수 없습니다. 요미가나를 입력하세요.";

}  // namespace wordkit
