// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wordkit::command {

// The ids of the companion's popup menu 130; the character window sends them to the application.
inline constexpr int kHeadingScreen = 32812;
inline constexpr int kHideBubble = 32796;
inline constexpr int kHideCharacter = 32802;
inline constexpr int kPlaceBubble = 32816;
inline constexpr int kTopMost = 32804;
inline constexpr int kHeadingDictionary = 32813;
inline constexpr int kOpenDictionary = 32787;
inline constexpr int kLookUpBubbleWord = 32808;
inline constexpr int kLookUpMouseWord = 32809;
inline constexpr int kHeadingWords = 32814;
inline constexpr int kLoadNote = 32824;
inline constexpr int kLevelWordOnly = 32788;
inline constexpr int kLevelReadingAndWord = 32789;
inline constexpr int kLevelAll = 32791;
inline constexpr int kRandomOrder = 32811;
inline constexpr int kInterval = 32792;
inline constexpr int kPreviousWord = 32821;
inline constexpr int kNextWord = 32822;
inline constexpr int kAbout = 32793;
inline constexpr int kExit = 32794;

// Added after the menu's own items: the desktop starts the companion at login.
inline constexpr int kStartAtLogin = 32851;
// Added after the word group's own items: grading the word on show, and the review order.
inline constexpr int kGradeKnown = 32870;
inline constexpr int kGradeForgotten = 32871;
inline constexpr int kReviewOrder = 32872;
inline constexpr int kUndoGrade = 32873;         // 평가 되돌리기 (Ctrl+Z on the character)
inline constexpr int kDesiredRetention = 32874;  // 목표 기억률…
inline constexpr int kNewWordsPerDay = 32875;    // 하루 새 단어 수…

// Added at the end of the word group: hearing the word and seeing its Sino-Korean readings.
inline constexpr int kSpeakWord = 32861;      // 단어 읽어주기
inline constexpr int kSpeakEachWord = 32862;  // 새 단어마다 읽어주기
inline constexpr int kShowHanja = 32863;      // 한자음 보기

}  // namespace wordkit::command
