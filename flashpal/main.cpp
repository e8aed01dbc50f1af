// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "files/home_folder.h"
#include "files/state_folder.h"
#include "flashpal/flashpal_app.h"
#include "flashpal/qt_companion_dialogs.h"
#include "flashpal/single_companion.h"
#include "seams/file_error.h"
#include "seams/state_book_versions.h"
#include "ui/font_setup_ahead.h"
#include "ui/korean_translations.h"
#include "ui/qt_note_file_access.h"
#include "ui/qt_profile_store.h"
#include "ui/qt_prompts.h"

int main(int argc, char* argv[]) {
  // Before anything makes a folder from it: a session without HOME has the user's own home.
  const bool home = wordkit::EnsureHomeVariable();
  wordkit::FontSetupAhead fonts;  // the font configuration is read while the display connects
  wordkit::CFlashpalApp::PrepareApplication();
  // Before the application object, which needs a display: --help and usage errors need none.
  if (const auto ended = wordkit::CFlashpalApp::EnterWorkingFolder(argc, argv)) {
    return *ended;
  }
  QApplication application(argc, argv);
  fonts.Wait();
  // One companion per user and display: a later start brings the running one forward.
  wordkit::SingleCompanion single(wordkit::SingleCompanion::PathForThisSession());
  if (!single.Claim()) {
    return 0;
  }
  wordkit::InstallQtKoreanTranslations();
  if (!home) {
    wordkit::QtPrompts(QStringLiteral("Flashpal")).ShowMessage(wordkit::kNoHomeFolderMessage);
    return 1;
  }
  wordkit::QtProfileStore profile(QStringLiteral("Flashpal"));
  wordkit::QtPrompts prompts(QStringLiteral("Flashpal"));
  wordkit::QtNoteFileAccess files;
  wordkit::QtCompanionDialogs dialogs(prompts);
  wordkit::StateBookVersions versions(wordkit::KitStateFolder());
  wordkit::CFlashpalApp companion({profile, prompts, files, dialogs, &versions},
                                  wordkit::CFlashpalApp::DesktopOptions());
  QObject::connect(&single, &wordkit::SingleCompanion::comeForwardRequested, &companion,
                   &wordkit::CFlashpalApp::ComeForward);
  companion.InitInstance();
  return companion.Run();
}
