// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>
#include <string>

#include "flashpal/bubble_window.h"
#include "flashpal/companion_review.h"
#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/random_source.h"
#include "flashpal/login_start_file.h"
#include "language/espeak_voice.h"
#include "language/hanja_table.h"
#include "language/mecab_reading.h"
#include "language/pulse_output.h"
#include "seams/book_versions.h"
#include "seams/note_file_access.h"
#include "seams/profile_store.h"
#include "seams/prompts.h"

namespace wordkit {

class CFlashpalDlg;
class CTrayIcon;
class CompanionWindowKeeper;
class CompanionDialogs;
class SpeechPlayer;

struct FlashpalSeams {
  ProfileStore& profile;
  Prompts& prompts;
  NoteFileAccess& noteFiles;
  CompanionDialogs& dialogs;
  BookVersions* versions = nullptr;  // none: the books read keep no merge base
};

struct FlashpalOptions {
  bool notificationArea = true;         // whether the desktop offers one
  std::optional<ScreenEdges> workArea;  // the primary screen's when not given
  std::string dictionaryBase;
  QUrl webAddress;             // what the About box's second button opens
  LoginStartFile loginStart;   // the entry that has the desktop start the companion at login
  ReviewLogOpener reviewLogs;  // each book's review logs; none keeps grades for the run only
  std::function<std::int64_t()> msNow = SystemMsNow;  // the clock grades are kept by
  std::function<std::int64_t(std::int64_t)> dayStartOf = LocalReviewDayStart;
};

// The companion: starts the character window, which is its main window for the whole run,
// creates and drops the bubble, opens dictionary windows, answers every command of the popup
// menu and ends with the profile written. The one place that knows all of its windows.
class CFlashpalApp : public QObject {
  Q_OBJECT

 public:
  CFlashpalApp(FlashpalSeams seams, FlashpalOptions options);
  ~CFlashpalApp() override;

  // Settles what has to be settled before the QApplication exists: names, the display platform.
  static void PrepareApplication();
  // Changes into the companion's working folder (see ChooseCompanionFolder), preparing it first;
  // an exit code when the program is to end at once (help asked for, a wrong argument, a folder
  // that cannot be made). Runs before the QApplication exists, so all of argv is the companion's.
  static std::optional<int> EnterWorkingFolder(int argc, char* argv[]);
  // Everything the program needs from the running desktop and the environment.
  static FlashpalOptions DesktopOptions();

  // The start-up: the character window, the notification-area icon and, unless hidden, the
  // bubble. A failure shown on the way leaves a quit request behind.
  void InitInstance();
  // Runs until a quit request or the end of the character window, then the end steps; the exit
  // code of the request, 0 when the character window was ended.
  int Run();
  // The end steps: the windows go, the icon leaves the notification area, the profile is
  // written. Runs once.
  void End();

  void OnCommand(int id);
  void ShowPreparedMenu(QPoint at);
  void ShowPlainMenu();
  // A later start of the companion asked for it: the character and the bubble are shown again
  // if hidden, through their commands, every companion window iconified comes back, and the
  // character, the bubble and the dialogs open are raised in that order.
  void ComeForward();

  CompanionSettings& Settings() { return settings_; }
  CFlashpalDlg* CharacterWindow() const { return character_.get(); }
  CTalk* bubbleWindow() const { return bubble_.data(); }
  CTrayIcon* TrayIcon() const { return tray_.get(); }
  RandomSource& Random() { return random_; }
  std::optional<int> QuitRequest() const { return quitCode_; }
  bool Ended() const { return ended_; }

 private:
  void RequestQuit(int exitCode);
  void EndCharacterWindow();
  void ShowBubble();
  void HideBubble();
  void OnHideBubble();
  void OnHideCharacter();
  bool CharacterCanHide() const;
  void OnTopMost();
  void OnOpenDictionary();
  void OnLookUpBubbleWord();
  void OnLevel(int level);
  void OnInterval();
  void OnPlaceBubble();
  void OnRandomOrder();
  void ReloadDeckInNewOrder();
  void OnStep(bool forward);
  void OnLoadNote();
  void OnAbout();
  void OnStartAtLogin();
  void OnSpeakWord();
  void OnSpeakEachWord();
  void OnShowHanja();
  // The login start item's check mark; none when it cannot be switched.
  std::optional<bool> LoginStartMark() const;

  FlashpalSeams seams_;
  FlashpalOptions options_;
  CompanionSettings settings_;
  StandardRandomSource random_;
  CompanionReview review_;
  std::unique_ptr<CompanionWindowKeeper> keeper_;
  std::unique_ptr<CTrayIcon> tray_;
  std::unique_ptr<CFlashpalDlg> character_;
  QPointer<CTalk> bubble_;
  // The language services load what they need on their first use, never at start-up.
  language::HanjaTable hanja_;
  language::MecabReading readings_;
  language::EspeakVoice voice_;
  language::PulseOutput sound_;
  // Made with the first word to speak, as a child of the companion (where a look finds it),
  // and deleted here before it.
  std::unique_ptr<SpeechPlayer> player_;
  QEventLoop loop_;
  std::optional<int> quitCode_;
  bool ended_ = false;
  bool starting_ = true;  // until the character window is shown, the bubble waits for it
};

}  // namespace wordkit
