// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/wordkeep_app.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QSessionManager>
#include <QStandardPaths>

#include <string>
#include <utility>
#include <vector>

#include "core/companion_place.h"
#include "core/hanja_text.h"
#include "core/kana_text.h"
#include "flashpal/logic/review/review_settings.h"
#include "ui/after_first_paint.h"
#include "ui/heap_return.h"
#include "ui/qt_profile_store.h"
#include "ui/qt_text.h"
#include "ui/speech_player.h"
#include "ui/web_browser.h"
#include "ui/window_owner.h"
#include "wordkeep/about_dlg.h"
#include "wordkeep/commands.h"
#include "wordkeep/file_drop.h"
#include "wordkeep/filter_field.h"
#include "wordkeep/frame_place.h"
#include "wordkeep/guide_window.h"
#include "wordkeep/list_printer.h"
#include "wordkeep/logic/command_line.h"
#include "wordkeep/logic/first_book.h"
#include "wordkeep/logic/wordkeep_texts.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/merge_report_window.h"
#include "wordkeep/review_status_window.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {

void CWordkeepApp::PrepareApplication() {
  QCoreApplication::setOrganizationName(QStringLiteral("Wordkit"));
  QCoreApplication::setApplicationName(QStringLiteral("Wordkeep"));
}

CWordkeepApp::CWordkeepApp(QStringList arguments, Prompts& prompts, NoteFileAccess& files,
                           ProfileStore& profile, BookVersions& versions)
    : arguments_(std::move(arguments)),
      prompts_(prompts),
      files_(files),
      profile_(profile),
      versions_(versions) {}

CWordkeepApp::~CWordkeepApp() = default;

namespace {

// The start-up open dialog's first place, from what lies on this machine: the companion's
// book when it is there, and the documents folder (the home folder while there is none).
FileDialogRequest FirstBookRequestHere(const std::vector<std::u16string>& recentBooks) {
  const QString companionBook = QFile::decodeName(QByteArray::fromStdString(CompanionUserFolder(
                                    qgetenv("XDG_DATA_HOME").toStdString(),
                                    QFile::encodeName(QDir::homePath()).toStdString()))) +
                                QStringLiteral("/notebook.note");
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty() || !QFileInfo(documents).isDir()) {
    documents = QDir::homePath();
  }
  return FirstBookRequest(recentBooks,
                          QFileInfo(companionBook).isFile() ? ToU16(companionBook) : u"",
                          ToU16(documents));
}

}  // namespace

QString CWordkeepApp::StartPath() const {
  // A file manager's "open with" hands over the note file as the one argument.
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < arguments_.size(); ++i) {
    arguments.push_back(arguments_[i].toStdString());
  }
  const EditorCommandLine line = ParseEditorCommandLine(arguments);
  if (line.kind != EditorCommandLine::Kind::kRun || line.file.empty()) {
    return QString();
  }
  return QFileInfo(QString::fromStdString(line.file)).absoluteFilePath();
}

bool CWordkeepApp::InitInstance() {
  recent_ = RecentFileList::Load(profile_);

  // The entry dialog is the first window a user sees: it comes up before the main window's
  // menus, bars and lists are built and the first book is read, as the main window's own.
  CMenuDlg* entryDialog = nullptr;
  frame_ = std::make_unique<CMainFrame>([this, &entryDialog](QWidget& frame) {
    entryDialog = new CMenuDlg(&frame);
    entryDialog->move(EntryDialogOrigin(*entryDialog));
    entryDialog->show();
  });

  view_ = new CWordkeepView(doc_, *frame_, prompts_, files_, versions_);
  frame_->setCentralWidget(view_);
  view_->AttachMenuDlg(*entryDialog);
  entryDialog_ = entryDialog;
  view_->Model().ShowHanjaFrom(&hanja_);
  RouteCommands();
  KeepRecentFiles();

  if (!doc_.OnNewDocument()) {
    return false;
  }
  view_->OnInitialUpdate(StartPath(), FirstBookRequestHere(recent_.Paths()));

  CMainFrame* frame = frame_.get();
  AfterFirstPaint(*view_->ActiveList().viewport(), *frame, [frame] {
    frame->ShowLatePictures();
    ReturnFreeHeapPages();
  });
  // Placed by its outer frame: the title bar, too, starts at the screen's corner, whatever
  // place the window manager first chose, and the borders count in the size.
  ShowInOuterFrame(*frame_, MainWindowPlace());
  // The window manager took the dialog on before its owner, so it is told the owner again,
  // now that it has it: the dialog is kept in front of the main window from now on.
  RepeatOwnerToWindowManager(*entryDialog);
  if (entryDialog->isVisible()) {
    view_->OnRemoteDialog();
  }
  frame_->update();
  return true;
}

void CWordkeepApp::RouteCommands() {
  CMainFrame& frame = *frame_;
  CWordkeepView& view = *view_;
  frame.Route(command::kFileNew, [&view] { view.OnFileNew(); });
  frame.Route(command::kFileOpen, [&view] { view.OnFileOpen(); });
  frame.Route(command::kFileSave, [&view] { view.OnFileSave(); });
  frame.Route(command::kFileImport, [&view] { view.OnFileImport(); });
  frame.Route(command::kFileExport, [&view] { view.OnFileExport(); });
  auto* drop = new FileDrop(&frame);
  drop->Watch(frame);
  drop->Watch(*entryDialog_);
  QObject::connect(drop, &FileDrop::dropped, &view, &CWordkeepView::OnFilesDropped);
  frame.Route(command::kEditUndo, [&view] { view.OnEditUndo(); });
  frame.Route(command::kEditRedo, [&view] { view.OnEditRedo(); });
  QObject::connect(&view, &CWordkeepView::historyChanged, &frame, [this] { ShowHistory(); });
  ShowHistory();
  frame.Route(command::kEditCopy, [&view] { view.OnEditCopy(); });
  frame.Route(command::kEditCut, [&view] { view.OnEditCut(); });
  frame.Route(command::kEditPaste, [&view] { view.OnEditPaste(); });
  // Copy and Cut work on the selected rows.
  const auto showSelection = [&frame](bool any) {
    frame.Command(command::kEditCopy)->setEnabled(any);
    frame.Command(command::kEditCut)->setEnabled(any);
  };
  QObject::connect(&view, &CWordkeepView::selectionChanged, &frame, showSelection);
  showSelection(view.HasSelection());
  FilterField& filter = frame.Filter();
  frame.Route(command::kEditFind, [&filter] {
    filter.setFocus(Qt::ShortcutFocusReason);
    filter.selectAll();
  });
  QObject::connect(&filter, &QLineEdit::textChanged, &view, &CWordkeepView::SetFilter);
  QObject::connect(&view, &CWordkeepView::filterChanged, &filter, [&filter](const QString& text) {
    if (filter.text() != text) {
      filter.setText(text);
    }
  });
  frame.Route(command::kViewReport, [&view] { view.OnViewReport(); });
  frame.Route(command::kViewOnlyWord, [&view] { view.OnViewOnlyWord(); });
  frame.Route(command::kRemoteDialog, [&view] { view.OnRemoteDialog(); });
  frame.Route(command::kAppAbout, [this] { OnAppAbout(); });
  frame.Route(command::kHelpGuide, [this] { OnHelpGuide(); });
  frame.Route(command::kFilePrint, [this] { OnFilePrint(); });
  // Also from the entry dialog.
  frame.Command(command::kHelpGuide)->setShortcutContext(Qt::ApplicationShortcut);
  frame.Route(command::kEditSpeak, [this] { OnEditSpeak(); });
  // Also from the entry dialog, where the word is typed.
  frame.Command(command::kEditSpeak)->setShortcutContext(Qt::ApplicationShortcut);
  QObject::connect(entryDialog_, &CMenuDlg::wordEdited, &frame,
                   [this](const QString& word) { OnWordEdited(word); });
  frame.Route(command::kReviewStatus, [this] { OnReviewStatus(); });
  QObject::connect(&view, &CWordkeepView::copiesMerged, &frame,
                   [this](const CopyMergeDone& done) { OnCopiesMerged(done); });
  frame.SetCloseCheck([this] { return MayEnd(WayOut::Close); });
  QObject::connect(entryDialog_, &CMenuDlg::quitRequested, &frame, [this] { OnQuitRequested(); });
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &frame,
                   [this](QSessionManager& session) { OnSessionEnding(session); });
  QObject::connect(&view, &CWordkeepView::noteFileInUse, &frame,
                   [this](const QString& path) { OnNoteFileInUse(path); });
  QObject::connect(&frame, &CMainFrame::recentFileChosen, &frame,
                   [this](const QString& path) { OnRecentFile(path); });
  // Each press opens another dictionary window, owned by the main window.
  QObject::connect(&view, &CWordkeepView::dictionaryRequested, &frame, [this, &frame] {
    CWebBrowser::OpenDictionary(&frame, CWebBrowser::CloseButton::DestroysWindow, &prompts_);
  });
}

bool CWordkeepApp::MayEnd(WayOut way) {
  if (ending_) {
    return true;
  }
  ending_ = wordkit::MayEnd(way, view_->HasUnsavedChanges(), prompts_,
                            [this] { return view_->SaveNoteFile(QString()); });
  return ending_;
}

void CWordkeepApp::OnQuitRequested() {
  if (!MayEnd(WayOut::Quit)) {
    return;
  }
  entryDialog_->hide();
  QMetaObject::invokeMethod(
      qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// The desktop session ends (a logout): the same question, while the session manager lets the
// editor ask; 취소, or a save that did not happen, keeps the session going.
void CWordkeepApp::OnSessionEnding(QSessionManager& session) {
  if (!view_->HasUnsavedChanges() || !session.allowsInteraction()) {
    return;
  }
  if (!MayEnd(WayOut::Close)) {
    session.cancel();
  }
  session.release();
}

void CWordkeepApp::ShowHistory() {
  const UndoHistory& history = view_->History();
  frame_->ShowCommandText(command::kEditUndo, ToQString(history.UndoText()));
  frame_->ShowCommandText(command::kEditRedo, ToQString(history.RedoText()));
  frame_->Command(command::kEditUndo)->setEnabled(history.CanUndo());
  frame_->Command(command::kEditRedo)->setEnabled(history.CanRedo());
}

void CWordkeepApp::OnWordEdited(const QString& word) {
  const std::u16string text = ToU16(word);
  QStringList offers;
  for (const std::u16string& reading : readings_.OfferReadings(text)) {
    offers << ToQString(reading);
  }
  entryDialog_->OfferReadings(offers);
  const std::u16string prompt =
      HanjaPrompt(text, [this](char32_t kanji) { return hanja_.Find(kanji); });
  frame_->SetPaneText(StatusPane::Prompt, ToQString(prompt.empty() ? kIdlePrompt : prompt));
}

void CWordkeepApp::OnEditSpeak() {
  // The word in the entry dialog, which a selected row fills too; else the list's current row.
  std::u16string word = ToU16(entryDialog_->WordText());
  std::u16string reading = ToU16(entryDialog_->ReadingText());
  const QModelIndex current = view_->ActiveList().currentIndex();
  if (word.empty() && current.isValid()) {
    const WordEntryView entry = view_->Model().EntryAt(current.row());
    word = std::u16string(entry.word);
    reading = std::u16string(entry.yomigana);
  }
  const std::u16string spoken =
      SpokenText(word, reading, [this](std::u16string_view text, std::u16string_view kana) {
        return readings_.Pronunciation(text, kana);
      });
  if (spoken.empty()) {
    frame_->SetPaneText(StatusPane::Prompt,
                        ToQString(word.empty() ? kNothingToSpeak : kNoReadingToSpeak));
    return;
  }
  if (!player_) {
    player_ = std::make_unique<SpeechPlayer>(voice_, sound_, frame_.get());
    QObject::connect(player_.get(), &SpeechPlayer::unavailable, frame_.get(),
                     [this](const QString& message) { prompts_.ShowMessage(ToU16(message)); });
  }
  player_->Say(ToQString(spoken));
}

void CWordkeepApp::OnFilePrint() {
  QPrinter printer(QPrinter::HighResolution);
  const QString book = QFileInfo(view_->NotePath()).completeBaseName();
  printer.setDocName(book.isEmpty() ? QStringLiteral("단어장") : book);
  QPrintDialog dialog(&printer, frame_.get());
  dialog.setWindowTitle(QStringLiteral("인쇄"));
  // The choice of a column left blank, on a page of the dialog's own.
  auto* options = new QWidget;
  options->setWindowTitle(QStringLiteral("단어장"));
  auto* blank = new QComboBox(options);
  blank->setObjectName(QStringLiteral("blankColumn"));
  blank->addItems({QStringLiteral("없음"), QStringLiteral("단어"), QStringLiteral("요미가나"),
                   QStringLiteral("뜻")});
  auto* form = new QFormLayout(options);
  form->addRow(QStringLiteral("빈칸으로 둘 칸:"), blank);
  dialog.setOptionTabs({options});
  if (dialog.exec() != QDialog::Accepted) {
    return;
  }
  PrintRows(printer, view_->Model(), printer.docName(),
            static_cast<BlankColumn>(blank->currentIndex()));
}

void CWordkeepApp::OnCopiesMerged(const CopyMergeDone& done) {
  auto* report = new MergeReportWindow(done, frame_.get());
  report->setAttribute(Qt::WA_DeleteOnClose);
  report->show();
  report->raise();
}

void CWordkeepApp::OnHelpGuide() {
  if (!guide_) {
    guide_ = new GuideWindow(frame_.get());
    guide_->setAttribute(Qt::WA_DeleteOnClose);
    if (!guide_->ShowGuide()) {
      delete guide_;
      prompts_.ShowMessage(kGuideMissingMessage);
      return;
    }
  }
  guide_->show();
  guide_->raise();
  guide_->activateWindow();
}

void CWordkeepApp::OnAppAbout() {
  CAboutDlg about(frame_.get());
  about.exec();
}

// One window, read again for the book in use each time it is asked for.
void CWordkeepApp::OnReviewStatus() {
  if (!reviewStatus_) {
    // The companion's settings as they stand at each look.
    auto settings = [] {
      QtProfileStore companion(QStringLiteral("Flashpal"));
      return ReadReviewSettings(companion);
    };
    reviewStatus_ = new ReviewStatusWindow(doc_.Book(), settings, frame_.get());
    reviewStatus_->setAttribute(Qt::WA_DeleteOnClose);
    // The book's words and counts as they change.
    const WordBookModel& model = view_->Model();
    ReviewStatusWindow* window = reviewStatus_.data();
    const auto refresh = [window] { window->Refresh(); };
    QObject::connect(&model, &WordBookModel::modelReset, window, refresh, Qt::QueuedConnection);
    QObject::connect(&model, &WordBookModel::rowsInserted, window, refresh, Qt::QueuedConnection);
    QObject::connect(&model, &WordBookModel::rowsRemoved, window, refresh, Qt::QueuedConnection);
    QObject::connect(&model, &WordBookModel::dataChanged, window, refresh, Qt::QueuedConnection);
  }
  reviewStatus_->ShowBook(view_->NotePath());
  reviewStatus_->show();
  reviewStatus_->raise();
  reviewStatus_->activateWindow();
}

void CWordkeepApp::OnNoteFileInUse(const QString& path) {
  recent_.Add(ToU16(path));
  KeepRecentFiles();
}

void CWordkeepApp::OnRecentFile(const QString& path) {
  // Loads as Note Load would; a file that is gone leaves the list after its report.
  if (view_->RefusedWhileLoading()) {
    return;
  }
  if (view_->LoadNoteFile(path)) {
    recent_.Add(ToU16(path));
  } else {
    recent_.Remove(ToU16(path));
  }
  KeepRecentFiles();
}

void CWordkeepApp::KeepRecentFiles() {
  recent_.Save(profile_);
  QStringList paths;
  for (const std::u16string& path : recent_.Paths()) {
    paths << ToQString(path);
  }
  frame_->ShowRecentFiles(paths);
}

}  // namespace wordkit
