// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wordkit {

// The editor's command numbers; every menu item, toolbar button and accelerator carries one.
namespace command {
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileImport = 32880;       // 가져오기...
inline constexpr int kFileExport = 32881;       // 내보내기...
inline constexpr int kFilePrint = 57607;        // 인쇄...
inline constexpr int kRecentFileFirst = 57616;  // and the next three, one per recent file
inline constexpr int kAppExit = 57665;
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;  // 다시 실행
inline constexpr int kEditCut = 57635;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditFind = 57636;  // 찾기: the toolbar's filter field
inline constexpr int kNextPane = 57680;
inline constexpr int kPrevPane = 57681;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kRemoteDialog = 32775;
inline constexpr int kViewOnlyWord = 59409;
inline constexpr int kViewReport = 59411;
inline constexpr int kAppAbout = 57664;
inline constexpr int kHelpGuide = 57670;  // 사용 설명서
inline constexpr int kEditSpeak = 32850;  // 발음 듣기
// Added after the View menu's own items: the companion's grades of the book.
inline constexpr int kReviewStatus = 32870;
}  // namespace command

}  // namespace wordkit
