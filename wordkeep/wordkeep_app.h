// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QStringList>

#include <memory>

#include "language/espeak_voice.h"
#include "language/hanja_table.h"
#include "language/mecab_reading.h"
#include "language/pulse_output.h"
#include "wordkeep/logic/leaving.h"
#include "wordkeep/logic/recent_file_list.h"
#include "wordkeep/wordkeep_doc.h"

class QSessionManager;

namespace wordkit {

class CMainFrame;
class CMenuDlg;
class CWordkeepView;
class SpeechPlayer;
class BookVersions;
class NoteFileAccess;
class ProfileStore;
class Prompts;
class ReviewStatusWindow;
struct CopyMergeDone;
class GuideWindow;

// The editor as a whole: the document, the main window with its view, the commands that
// belong to the application (About, recent files) and the start-up order.
class CWordkeepApp {
 public:
  // Settings that must be made before the QApplication exists.
  static void PrepareApplication();

  // The arguments are the program's command line; a note file named there is the first one
  // loaded, in place of the open dialog. The profile keeps the recent-file list.
  CWordkeepApp(QStringList arguments, Prompts& prompts, NoteFileAccess& files,
               ProfileStore& profile, BookVersions& versions);
  ~CWordkeepApp();

  // Start-up: the main window is made, the entry dialog shown, the first note file loaded,
  // and then the main window is shown in its place. False when the editor cannot start.
  bool InitInstance();

  CWordkeepDoc& Doc() { return doc_; }
  CMainFrame& Frame() const { return *frame_; }
  CWordkeepView& View() const { return *view_; }

 private:
  QString StartPath() const;
  void RouteCommands();
  // The Edit menu's undo and redo items name their steps, and are enabled while there is one.
  void ShowHistory();
  void OnAppAbout();
  void OnHelpGuide();
  // The list through Qt's print dialog, which also saves a PDF.
  void OnFilePrint();
  void OnReviewStatus();
  void OnNoteFileInUse(const QString& path);
  void OnRecentFile(const QString& path);
  void KeepRecentFiles();
  void OnEditSpeak();
  void OnWordEdited(const QString& word);
  // The report of a merge of conflict copies, in a small window of its own.
  void OnCopiesMerged(const CopyMergeDone& done);
  // Every way out of the editor asks here whether it may end (wordkeep/logic/leaving.h).
  bool MayEnd(WayOut way);
  void OnQuitRequested();
  void OnSessionEnding(QSessionManager& session);

  QStringList arguments_;
  Prompts& prompts_;
  NoteFileAccess& files_;
  ProfileStore& profile_;
  BookVersions& versions_;
  RecentFileList recent_;
  CWordkeepDoc doc_;
  std::unique_ptr<CMainFrame> frame_;
  CWordkeepView* view_ = nullptr;
  CMenuDlg* entryDialog_ = nullptr;
  // The language services load what they need on their first use, never at start-up.
  language::HanjaTable hanja_;
  language::MecabReading readings_;
  language::EspeakVoice voice_;
  language::PulseOutput sound_;
  // Made with the first word to speak, as a child of the main window (where a look finds it),
  // and deleted here before it.
  std::unique_ptr<SpeechPlayer> player_;
  QPointer<ReviewStatusWindow> reviewStatus_;
  bool ending_ = false;  // the way out was agreed to: the windows close without asking again
  QPointer<GuideWindow> guide_;
};

}  // namespace wordkit
