#include "wordkeep/wordkeep_app.h"

#include <QApplication>
#include <QFileInfo>

#include <utility>

#include "ui/qt_text.h"
#include "ui/web_browser.h"
#include "ui/window_owner.h"
#include "wordkeep/about_dlg.h"
#include "wordkeep/commands.h"
#include "wordkeep/frame_place.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/review_status_window.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {

void CWordkeepApp::PrepareApplication() {
  QCoreApplication::setOrganizationName(QStringLiteral("Wordkit"));
  QCoreApplication::setApplicationName(QStringLiteral("Wordkeep"));
}

CWordkeepApp::CWordkeepApp(QStringList arguments, Prompts& prompts, NoteFileAccess& files,
                           ProfileStore& profile)
    : arguments_(std::move(arguments)), prompts_(prompts), files_(files), profile_(profile) {}

CWordkeepApp::~CWordkeepApp() = default;

QString CWordkeepApp::StartPath() const {
  // A file manager's "open with" hands over the note file as the one argument.
  if (arguments_.size() < 2 || arguments_[1].isEmpty()) {
    return QString();
  }
  return QFileInfo(arguments_[1]).absoluteFilePath();
}

bool CWordkeepApp::InitInstance() {
  recent_ = RecentFileList::Load(profile_);

  // The entry dialog is the first window a user sees: it comes up before the main window's
  // menus, bars and lists are built and the first book is read, as the main window's own.
  CMenuDlg* entryDialog = nullptr;
  frame_ = std::make_unique<CMainFrame>([this, &entryDialog](QWidget& frame) {
    entryDialog = new CMenuDlg(prompts_, &frame);
    entryDialog->move(EntryDialogOrigin(*entryDialog));
    entryDialog->show();
  });

  view_ = new CWordkeepView(doc_, *frame_, prompts_, files_);
  frame_->setCentralWidget(view_);
  view_->AttachMenuDlg(*entryDialog);
  RouteCommands();
  KeepRecentFiles();

  if (!doc_.OnNewDocument()) {
    return false;
  }
  view_->OnInitialUpdate(StartPath());

  // Placed by its outer frame: the title bar, too, starts at the screen's corner, whatever
  // place the window manager first chose, and the borders count in the size.
  ShowInOuterFrame(*frame_, kMainWindowPlace);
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
  frame.Route(command::kViewReport, [&view] { view.OnViewReport(); });
  frame.Route(command::kViewOnlyWord, [&view] { view.OnViewOnlyWord(); });
  frame.Route(command::kRemoteDialog, [&view] { view.OnRemoteDialog(); });
  frame.Route(command::kAppAbout, [this] { OnAppAbout(); });
  frame.Route(command::kReviewStatus, [this] { OnReviewStatus(); });
  QObject::connect(&view, &CWordkeepView::noteFileChosen, &frame,
                   [this](const QString& path) { OnNoteFileChosen(path); });
  QObject::connect(&frame, &CMainFrame::recentFileChosen, &frame,
                   [this](const QString& path) { OnRecentFile(path); });
  // Each press opens another dictionary window, owned by the main window.
  QObject::connect(&view, &CWordkeepView::dictionaryRequested, &frame, [this, &frame] {
    CWebBrowser::OpenDictionary(&frame, CWebBrowser::CloseButton::DestroysWindow, &prompts_);
  });
}

void CWordkeepApp::OnAppAbout() {
  CAboutDlg about(frame_.get());
  about.exec();
}

// One window, read again for the book in use each time it is asked for.
void CWordkeepApp::OnReviewStatus() {
  if (!reviewStatus_) {
    reviewStatus_ = new ReviewStatusWindow(files_, frame_.get());
    reviewStatus_->setAttribute(Qt::WA_DeleteOnClose);
  }
  reviewStatus_->ShowBook(view_->NotePath());
  reviewStatus_->show();
  reviewStatus_->raise();
  reviewStatus_->activateWindow();
}

void CWordkeepApp::OnNoteFileChosen(const QString& path) {
  recent_.Add(ToU16(path));
  KeepRecentFiles();
}

void CWordkeepApp::OnRecentFile(const QString& path) {
  // Loads as Note Load would; a file that is gone leaves the list after its report.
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
