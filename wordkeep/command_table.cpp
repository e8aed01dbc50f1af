// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/command_table.h"

#include <array>
#include <vector>

#include "wordkeep/commands.h"
#include "wordkeep/logic/wordkeep_texts.h"

namespace wordkit {
namespace {

using namespace command;

const std::vector<CommandEntry>& Table() {
  static const std::vector<CommandEntry> table{
      {kFileNew,
       u"&New\tCtrl+N",
       u"Start a new, empty word book",
       u"New",
       u"document-new",
       {QKeySequence(Qt::CTRL | Qt::Key_N)}},
      {kFileOpen,
       u"&Open...\tCtrl+O",
       u"Open a note file",
       u"Open",
       u"document-open",
       {QKeySequence(Qt::CTRL | Qt::Key_O)}},
      {kFileSave,
       u"&Save\tCtrl+S",
       u"Save the word book to a note file",
       u"Save",
       u"document-save",
       {QKeySequence(Qt::CTRL | Qt::Key_S)}},
      {kFileImport,
       u"가져오기...",
       u"다른 프로그램의 단어 파일을 지금 단어장에 더하거나 새 단어장으로 엽니다",
       u"",
       u"",
       {}},
      {kFileExport, u"내보내기...", u"단어장을 다른 프로그램이 읽는 파일로 씁니다", u"", u"", {}},
      {kFilePrint,
       u"인쇄...\tCtrl+P",
       u"단어 목록을 인쇄하거나 PDF로 저장합니다",
       u"",
       u"document-print",
       {QKeySequence(Qt::CTRL | Qt::Key_P)}},
      {kRecentFileFirst, u"Recent File", u"Open this note file", u"", u"", {}},
      {kAppExit, u"E&xit", u"Quit Wordkeep", u"", u"", {}},
      {kEditUndo,
       u"실행 취소\tCtrl+Z",
       u"이 편집기에서 마지막으로 바꾼 것을 되돌립니다",
       u"",
       u"",
       {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
      {kEditRedo,
       u"다시 실행\tCtrl+Y",
       u"되돌린 것을 다시 합니다",
       u"",
       u"",
       {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
      {kEditCut,
       u"Cu&t\tCtrl+X",
       u"Cut the selection to the clipboard",
       u"Cut",
       u"edit-cut",
       {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
      {kEditCopy,
       u"&Copy\tCtrl+C",
       u"Copy the selection to the clipboard",
       u"Copy",
       u"edit-copy",
       {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
      {kEditPaste,
       u"&Paste\tCtrl+V",
       u"Paste from the clipboard",
       u"Paste",
       u"edit-paste",
       {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
      {kEditFind,
       u"찾기\tCtrl+F",
       u"단어, 요미가나, 뜻에 든 글로 목록을 좁힙니다",
       u"",
       u"",
       {QKeySequence(Qt::CTRL | Qt::Key_F)}},
      {kNextPane, u"", u"Go to the next pane", u"", u"", {QKeySequence(Qt::Key_F6)}},
      {kPrevPane,
       u"",
       u"Go back to the previous pane",
       u"",
       u"",
       {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
      {kViewToolbar, u"&Toolbar", u"Show or hide the toolbar", u"", u"", {}},
      {kViewStatusBar, u"&Status Bar", u"Show or hide the status bar", u"", u"", {}},
      {kRemoteDialog, u"Remote Dialog", kRemoteDialogPrompt, u"Remote Dialog", u"", {}},
      {kViewOnlyWord,
       u"Only word view",
       u"Show only the words",
       u"Only word view",
       u"view-list-icons",
       {}},
      {kViewReport,
       u"Report view",
       u"Show every word with its reading, count and meaning",
       u"Report view",
       u"view-list-details",
       {}},
      {kReviewStatus, u"복습 현황", u"플래시팔에서 평가한 단어의 복습 현황을 봅니다", u"", u"", {}},
      {kHelpGuide,
       u"사용 설명서\tF1",
       u"두 프로그램의 사용 설명서를 봅니다",
       u"",
       u"help-contents",
       {QKeySequence(Qt::Key_F1)}},
      {kAppAbout,
       u"&About Wordkeep...",
       u"Show the program's name and version",
       u"About",
       u"help-about",
       {}},
      {kEditSpeak,
       u"발음 듣기\tF8",
       u"단어의 발음을 들려줍니다",
       u"발음 듣기",
       u"audio-volume-high",
       {QKeySequence(Qt::Key_F8)}},
  };
  return table;
}

constexpr std::array<int, 12> kFileMenu{kFileNew,    kFileOpen,        kFileSave, 0,
                                        kFileImport, kFileExport,      0,         kFilePrint,
                                        0,           kRecentFileFirst, 0,         kAppExit};
constexpr std::array<int, 10> kEditMenu{kEditUndo,  kEditRedo, 0,         kEditCut, kEditCopy,
                                        kEditPaste, 0,         kEditFind, 0,        kEditSpeak};
constexpr std::array<int, 8> kViewMenu{
    kViewToolbar, kViewStatusBar, kRemoteDialog, 0, kViewOnlyWord, kViewReport, 0, kReviewStatus};
constexpr std::array<int, 3> kHelpMenu{kHelpGuide, 0, kAppAbout};
constexpr std::array<MenuEntry, 4> kMenuBar{{
    {u"&File", kFileMenu},
    {u"&Edit", kEditMenu},
    {u"&View", kViewMenu},
    {u"&Help", kHelpMenu},
}};

constexpr std::array<int, 16> kToolbar{
    kFileNew, kFileOpen,     kFileSave,   0, kEditCut,  kEditCopy, kEditPaste, 0, kRemoteDialog,
    0,        kViewOnlyWord, kViewReport, 0, kAppAbout, 0,         kEditSpeak};

}  // namespace

std::span<const CommandEntry> Commands() {
  return Table();
}

std::span<const MenuEntry> MenuBar() {
  return kMenuBar;
}

std::span<const int> ToolbarButtons() {
  return kToolbar;
}

}  // namespace wordkit
