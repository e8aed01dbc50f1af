// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/flashpal_app.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/dictionary_address.h"
#include "core/kana_text.h"
#include "files/review_log_files.h"
#include "flashpal/about_dlg.h"
#include "flashpal/bubble_window.h"
#include "flashpal/character_window.h"
#include "flashpal/companion_commands.h"
#include "flashpal/companion_dialogs.h"
#include "flashpal/companion_menu.h"
#include "flashpal/companion_pictures.h"
#include "flashpal/dictionary_window.h"
#include "flashpal/logic/character_startup.h"
#include "flashpal/logic/companion_folder.h"
#include "flashpal/logic/companion_texts.h"
#include "flashpal/logic/display_platform.h"
#include "flashpal/logic/interval_dialog.h"
#include "flashpal/logic/profile_keys.h"
#include "flashpal/logic/settings_profile.h"
#include "flashpal/tray_icon.h"
#include "flashpal/window_keeper.h"
#include "flashpal/work_area.h"
#include "seams/folder_review_logs.h"
#include "ui/after_first_paint.h"
#include "ui/command_table.h"
#include "ui/heap_return.h"
#include "ui/qt_text.h"
#include "ui/speech_player.h"
#include "ui/window_manager_hints.h"

namespace wordkit {
namespace {

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

// The kit's web page: WORDKIT_WEB_ADDRESS, otherwise the help page shipped with the program.
QUrl WebAddress() {
  const QString set = qEnvironmentVariable("WORDKIT_WEB_ADDRESS");
  if (!set.isEmpty()) {
    return QUrl::fromUserInput(set);
  }
  const std::string shipped = ShippedFolderOf(QCoreApplication::applicationDirPath().toStdString());
  return QUrl::fromLocalFile(QDir::cleanPath(
      QString::fromStdString(shipped) + u'/' +
      QString::fromUtf8(kAboutPage.data(), static_cast<qsizetype>(kAboutPage.size()))));
}

}  // namespace

CFlashpalApp::CFlashpalApp(FlashpalSeams seams, FlashpalOptions options)
    : seams_(seams),
      options_(std::move(options)),
      review_(settings_, seams_.profile, seams_.dialogs,
              {[this] { return bubble_.data(); }, [this] { ReloadDeckInNewOrder(); },
               [this] { return static_cast<QWidget*>(character_.get()); }}) {}

CFlashpalApp::~CFlashpalApp() {
  End();
}

void CFlashpalApp::PrepareApplication() {
  if (const auto platform =
          PlatformOverride({Environment("QT_QPA_PLATFORM"), Environment("XDG_SESSION_TYPE"),
                            Environment("WAYLAND_DISPLAY"), Environment("DISPLAY")})) {
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
  }
  QCoreApplication::setOrganizationName(QStringLiteral("Wordkit"));
  QCoreApplication::setApplicationName(QStringLiteral("Flashpal"));
}

std::optional<int> CFlashpalApp::EnterWorkingFolder(int argc, char* argv[]) {
  CompanionFolderFacts facts;
  for (int i = 1; i < argc; ++i) {
    facts.arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
  }
  facts.currentDirectory = QDir::currentPath().toStdString();
  facts.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME").toStdString();
  facts.home = QDir::homePath().toStdString();
  // The program's own folder, read where the application object would read it, as there is
  // none yet.
  facts.shippedFolder =
      ShippedFolderOf(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath().toStdString());
  facts.isFile = [](const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isFile();
  };
  facts.isDirectory = [](const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isDir();
  };
  const CompanionFolderChoice choice = ChooseCompanionFolder(facts);
  switch (choice.kind) {
    case CompanionFolderChoice::Kind::kHelp:
      std::fputs(choice.text.c_str(), stdout);
      return 0;
    case CompanionFolderChoice::Kind::kUsageError:
      std::fputs(choice.text.c_str(), stderr);
      return 2;
    case CompanionFolderChoice::Kind::kRun:
      break;
  }
  const QString folder = QString::fromStdString(choice.folder);
  if (choice.makeFolder && !QDir().mkpath(folder)) {
    std::fprintf(stderr, "flashpal: 폴더를 만들 수 없습니다: %s\n", choice.folder.c_str());
    return 1;
  }
  for (const SeedFile& seed : choice.seeds) {
    const QString to = QString::fromStdString(seed.to);
    // The user's own copy, writable even when the shipped one is not.
    if (QFile::copy(QString::fromStdString(seed.from), to)) {
      QFile::setPermissions(
          to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
  }
  if (!QDir::setCurrent(folder)) {
    std::fprintf(stderr, "flashpal: 폴더로 갈 수 없습니다: %s\n", choice.folder.c_str());
    return 1;
  }
  return std::nullopt;
}

FlashpalOptions CFlashpalApp::DesktopOptions() {
  FlashpalOptions options;
  options.notificationArea = QSystemTrayIcon::isSystemTrayAvailable();
  options.dictionaryBase = DictionaryBaseUrl();
  options.webAddress = WebAddress();
  options.loginStart = LoginStartFile::ForThisUser();
  options.reviewLogs = [](std::u16string_view notePath) -> std::unique_ptr<ReviewLogs> {
    return std::make_unique<FolderReviewLogs>(QFile::encodeName(ToQString(notePath)).toStdString(),
                                              ReviewStateFolder());
  };
  return options;
}

void CFlashpalApp::InitInstance() {
  QApplication::setQuitOnLastWindowClosed(false);  // the companion ends by its own steps
  bubble_.clear();
  settings_.dictionaryWindow.Reset();
  settings_.dictionaryOpen = 0;

  keeper_ = std::make_unique<CompanionWindowKeeper>();
  character_ = std::make_unique<CFlashpalDlg>(settings_);
  KeepOutOfWindowCycling(*character_);
  connect(character_.get(), &CFlashpalDlg::commandRequested, this, &CFlashpalApp::OnCommand);
  connect(character_.get(), &CFlashpalDlg::contextMenuRequested, this,
          &CFlashpalApp::ShowPreparedMenu);
  connect(character_.get(), &CFlashpalDlg::endRequested, this, &CFlashpalApp::EndCharacterWindow);

  // Without a notification area the companion starts without its icon.
  const bool iconShown = options_.notificationArea;
  if (iconShown) {
    tray_ = std::make_unique<CTrayIcon>();  // shown with the window's icon, below
    connect(tray_.get(), &CTrayIcon::rightButtonPressed, this, &CFlashpalApp::ShowPlainMenu);
    connect(tray_.get(), &CTrayIcon::leftDoubleClicked, this,
            [this] { OnCommand(command::kAbout); });
  }

  const ScreenEdges workArea = options_.workArea.value_or(
      EdgesOfQtRect(QGuiApplication::primaryScreen()->availableGeometry()));
  if (!character_->LoadPicture(ToQString(kCharacterPictureFile))) {
    seams_.prompts.ShowMessage(kCharacterPictureMissingMessage);
    RequestQuit(kQuitCodePictureMissing);
  }
  // Read before the first bubble loads its deck.
  review_.ReadSettings();
  const CharacterWindowStart start =
      StartCharacterWindow(settings_, seams_.profile, workArea, character_->PictureSize(),
                           iconShown, [this] { OnCommand(command::kHideBubble); });
  settings_.speakEachWord = ReadSetting(seams_.profile, profile::kSpeakEachWord);
  settings_.showHanja = ReadSetting(seams_.profile, profile::kShowHanja);
  character_->SetTopMost(start.topMost);
  character_->MoveTo(start.asked);
  if (!start.hideBeforeFirstPaint) {
    character_->show();
  }
  // The bubble maps after its owner: a window manager ties a window only to an owner it has
  // taken on already, and some (KWin) keep a window of an owner they do not know iconic.
  starting_ = false;
  if (bubble_) {
    bubble_->show();
  }
  // The window's icon draws every size of it, and the notification-area icon is a window to
  // map and paint: both wait until the bubble, or else the character, has shown its first
  // picture.
  QWidget* firstShown = bubble_                   ? static_cast<QWidget*>(bubble_.data())
                        : !character_->isHidden() ? character_.get()
                                                  : nullptr;
  CFlashpalDlg* character = character_.get();
  CTrayIcon* tray = tray_.get();  // goes after the character window, in End
  auto showIcons = [character, tray] {
    const QIcon icon = FlashpalIcon();
    if (tray != nullptr) {
      tray->Create(icon);
    }
    character->setWindowIcon(icon);
    ReturnFreeHeapPages();
  };
  if (firstShown != nullptr) {
    AfterFirstPaint(*firstShown, *character, showIcons);
  } else {
    showIcons();
  }
}

int CFlashpalApp::Run() {
  if (!quitCode_ && !ended_) {
    loop_.exec();
  }
  End();
  return quitCode_.value_or(0);
}

void CFlashpalApp::End() {
  if (ended_) {
    return;
  }
  ended_ = true;
  review_.FinishWriting();
  // The windows the character window owns (bubble, dictionary windows) go with it.
  delete bubble_.data();
  player_.reset();
  character_.reset();
  tray_.reset();
  keeper_.reset();
  saveSettingsOnExit(settings_, seams_.profile);
}

void CFlashpalApp::RequestQuit(int exitCode) {
  quitCode_ = exitCode;  // a later request replaces the code, as a posted quit does
  loop_.exit(exitCode);
}

void CFlashpalApp::EndCharacterWindow() {
  if (!quitCode_) {
    quitCode_ = 0;
  }
  loop_.exit(*quitCode_);
}

void CFlashpalApp::OnCommand(int id) {
  switch (id) {
    case command::kExit:
      RequestQuit(kQuitCodeExitCommand);
      break;
    case command::kAbout:
      OnAbout();
      break;
    case command::kHideCharacter:
      OnHideCharacter();
      break;
    case command::kHideBubble:
      OnHideBubble();
      break;
    case command::kOpenDictionary:
      OnOpenDictionary();
      break;
    case command::kLookUpBubbleWord:
      OnLookUpBubbleWord();
      break;
    case command::kLevelWordOnly:
      OnLevel(0);
      break;
    case command::kLevelReadingAndWord:
      OnLevel(1);
      break;
    case command::kLevelAll:
      OnLevel(2);
      break;
    case command::kInterval:
      OnInterval();
      break;
    case command::kTopMost:
      OnTopMost();
      break;
    case command::kPlaceBubble:
      OnPlaceBubble();
      break;
    case command::kRandomOrder:
      OnRandomOrder();
      break;
    case command::kPreviousWord:
      OnStep(false);
      break;
    case command::kNextWord:
      OnStep(true);
      break;
    case command::kStartAtLogin:
      OnStartAtLogin();
      break;
    case command::kLoadNote:
      OnLoadNote();
      break;
    case command::kSpeakWord:
      OnSpeakWord();
      break;
    case command::kSpeakEachWord:
      OnSpeakEachWord();
      break;
    case command::kShowHanja:
      OnShowHanja();
      break;
    default:  // the review order's, else the headings and the word under the mouse: nothing
      review_.OnCommand(id);
      break;
  }
}

void CFlashpalApp::ShowPreparedMenu(QPoint at) {
  const std::unique_ptr<QMenu> menu =
      BuildCompanionMenu(&settings_, LoginStartMark(), character_.get(), CharacterCanHide());
  if (QAction* chosen = menu->exec(at)) {
    OnCommand(CommandIdOf(*chosen));
  }
}

void CFlashpalApp::ShowPlainMenu() {
  const std::unique_ptr<QMenu> menu =
      BuildCompanionMenu(nullptr, LoginStartMark(), character_.get());
  const QPoint mouse = QCursor::pos();
  if (character_->isVisible()) {
    character_->raise();
    character_->activateWindow();
  }
  // The menu's right edge at the mouse.
  if (QAction* chosen = menu->exec(mouse - QPoint(menu->sizeHint().width(), 0))) {
    OnCommand(CommandIdOf(*chosen));
  }
}

void CFlashpalApp::ShowBubble() {
  BubbleContext context{
      settings_,
      seams_.profile,
      random_,
      seams_.prompts,
      seams_.noteFiles,
      options_.dictionaryBase,
      [this](int exitCode) { RequestQuit(exitCode); },
      [this](const std::string& address) { settings_.dictionaryWindow.Navigate(address); },
      &hanja_,
      [this] {
        if (settings_.speakEachWord != 0) {
          OnSpeakWord();
        }
      },
      options_.reviewLogs,
      options_.msNow,
      options_.dayStartOf,
      seams_.versions};
  // A managed window owned by the character: kept above it, in the topmost band only with it,
  // and under the companion's dialogs, which belong to the character as well.
  bubble_ = new CTalk(std::move(context), character_.get());
  LetClicksThroughFrame(*bubble_);
  SetStaysOnTop(*bubble_, settings_.topMost != 0);  // in the character's band
  AskForOrdinaryWindowType(*bubble_);
  KeepOutOfWindowCycling(*bubble_);
  if (!starting_) {
    bubble_->show();
  }
  settings_.bubbleHidden = 0;
}

void CFlashpalApp::HideBubble() {
  review_.FinishWriting();
  bubble_->hide();
  delete bubble_.data();
  settings_.bubbleHidden = 1;
}

void CFlashpalApp::OnHideBubble() {
  if (bubble_) {
    HideBubble();
  } else {
    ShowBubble();
  }
  WriteSetting(seams_.profile, profile::kBubbleHide, settings_.bubbleHidden);
}

bool CFlashpalApp::CharacterCanHide() const {
  return tray_ != nullptr;  // the icon's menu is the way back to a hidden character
}

void CFlashpalApp::OnHideCharacter() {
  if (character_->isVisible()) {
    if (!CharacterCanHide()) {
      return;
    }
    character_->hide();
    settings_.characterHidden = 1;
  } else {
    settings_.characterHidden = 0;
    character_->show();
  }
  WriteSetting(seams_.profile, profile::kCharacterHide, settings_.characterHidden);
}

void CFlashpalApp::OnTopMost() {
  settings_.topMost = settings_.topMost == 0 ? 1 : 0;
  character_->SetTopMost(settings_.topMost != 0);
  if (bubble_) {
    SetStaysOnTop(*bubble_, settings_.topMost != 0);
  }
  WriteSetting(seams_.profile, profile::kTopMost, settings_.topMost);
}

void CFlashpalApp::OnOpenDictionary() {
  CompanionDictionaryWindow::Open(character_.get(), settings_, seams_.profile, seams_.prompts);
}

void CFlashpalApp::OnLookUpBubbleWord() {
  settings_.webFind = settings_.webFind == 1 ? 0 : 1;
  WriteSetting(seams_.profile, profile::kWebFind, settings_.webFind);
}

void CFlashpalApp::OnLevel(int level) {
  settings_.level = level;  // shown from the bubble's next repaint
  WriteSetting(seams_.profile, profile::kLevel, settings_.level);
}

void CFlashpalApp::OnInterval() {
  const std::optional<int> seconds =
      seams_.dialogs.RunInterval(IntervalDialogSeconds(settings_.intervalMs), character_.get());
  if (!seconds) {
    return;
  }
  ApplyIntervalSeconds(settings_, seams_.profile, *seconds);
  if (bubble_) {
    bubble_->RestartTimer();
    bubble_->RequestRepaint();
  }
}

void CFlashpalApp::OnPlaceBubble() {
  if (!bubble_ || !seams_.dialogs.RunPlacement(settings_, seams_.profile, character_.get())) {
    return;
  }
  bubble_->MoveTo(settings_.bubbleRect.x, settings_.bubbleRect.y);
  bubble_->ApplyLayeredAttributes();
}

void CFlashpalApp::ReloadDeckInNewOrder() {
  if (bubble_) {
    // The word book in use is loaded again in the new order, not another one.
    CWordDeck& deck = bubble_->Deck();
    const std::u16string path = deck.NotePath();
    const DeckLoad load = deck.Load(path);
    if (load.quitExitCode) {
      RequestQuit(*load.quitExitCode);
    }
    bubble_->RequestRepaint();
  }
}

void CFlashpalApp::OnRandomOrder() {
  settings_.randomOrder = settings_.randomOrder == 0 ? 1 : 0;
  const bool reviewEnds = settings_.randomOrder != 0 && settings_.reviewOrder != 0;
  if (reviewEnds) {
    settings_.reviewOrder = 0;  // the two orders exclude each other
  }
  ReloadDeckInNewOrder();
  WriteSetting(seams_.profile, profile::kRandom, settings_.randomOrder);
  if (reviewEnds) {
    WriteSetting(seams_.profile, profile::kReviewOrder, 0);
  }
}

void CFlashpalApp::OnStep(bool forward) {
  if (!bubble_) {
    return;
  }
  if (forward) {
    bubble_->Deck().Next();
  } else {
    bubble_->Deck().Previous();
  }
  bubble_->RequestRepaint();
}

void CFlashpalApp::OnLoadNote() {
  if (!bubble_) {
    return;
  }
  const std::optional<std::u16string> chosen = seams_.prompts.AskOpenPath(FileDialogRequest{});
  if (!chosen) {
    return;
  }
  const std::u16string& path = *chosen;
  CWordDeck& deck = bubble_->Deck();
  deck.SetNotePath(path);
  const DeckLoad load = deck.Load(path);
  if (load.quitExitCode) {
    RequestQuit(*load.quitExitCode);
  }
  bubble_->FollowBook();
  bubble_->RequestRepaint();
  // Opened once more: a file that went in between is reported; the deck stays as loaded.
  if (load.status == DeckLoadStatus::Loaded) {
    const FileRead again = seams_.noteFiles.ReadAll(path);
    if (!again.bytes) {
      seams_.prompts.ReportFileError(again.error);
    }
  }
}

void CFlashpalApp::OnAbout() {
  CompanionAboutBox about(options_.webAddress.toString(QUrl::PreferLocalFile), character_.get());
  if (about.exec() == CompanionAboutBox::kWebAddress) {
    QDesktopServices::openUrl(options_.webAddress);  // a failure is not reported
  }
}

std::optional<bool> CFlashpalApp::LoginStartMark() const {
  if (!options_.loginStart.Available()) {
    return std::nullopt;
  }
  return options_.loginStart.On();
}

void CFlashpalApp::OnStartAtLogin() {
  switch (options_.loginStart.Toggle()) {
    case LoginStartFile::Toggled::Done:
      break;
    case LoginStartFile::Toggled::Failed:
      seams_.prompts.ShowMessage(kLoginStartFailedMessage);
      break;
    case LoginStartFile::Toggled::PathRefused:
      seams_.prompts.ShowMessage(kLoginStartPathRefusedMessage);
      break;
  }
}

void CFlashpalApp::OnSpeakWord() {
  const std::optional<WordEntryView> entry =
      bubble_ ? bubble_->Deck().Current() : std::optional<WordEntryView>();
  if (!entry) {
    return;
  }
  // A word with kanji and no reading that the dictionary cannot read either is not spoken.
  const std::u16string spoken = SpokenText(
      entry->word, entry->yomigana, [this](std::u16string_view text, std::u16string_view kana) {
        return readings_.Pronunciation(text, kana);
      });
  if (spoken.empty()) {
    return;
  }
  if (!player_) {
    player_ = std::make_unique<SpeechPlayer>(voice_, sound_, this);
    connect(player_.get(), &SpeechPlayer::unavailable, this,
            [this](const QString& message) { seams_.prompts.ShowMessage(ToU16(message)); });
  }
  player_->Say(ToQString(spoken));
}

void CFlashpalApp::OnSpeakEachWord() {
  settings_.speakEachWord = settings_.speakEachWord == 0 ? 1 : 0;
  WriteSetting(seams_.profile, profile::kSpeakEachWord, settings_.speakEachWord);
}

void CFlashpalApp::OnShowHanja() {
  settings_.showHanja = settings_.showHanja == 0 ? 1 : 0;
  WriteSetting(seams_.profile, profile::kShowHanja, settings_.showHanja);
  if (bubble_) {
    bubble_->RequestRepaint();
  }
}

void CFlashpalApp::ComeForward() {
  if (!character_->isVisible()) {
    OnCommand(command::kHideCharacter);
  }
  if (!bubble_) {
    OnCommand(command::kHideBubble);
  }
  CompanionWindowKeeper::BringBack();
  character_->raise();
  if (bubble_) {
    bubble_->raise();
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->parentWidget() == character_.get() && window != bubble_ && window->isVisible() &&
        CompanionWindowKeeper::Kept(*window)) {
      window->raise();  // the dialogs stay in front
    }
  }
}

}  // namespace wordkit
