// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

#include "files/home_folder.h"
#include "files/state_folder.h"
#include "seams/file_error.h"
#include "seams/state_book_versions.h"
#include "ui/bar_arrow_style.h"
#include "ui/font_setup_ahead.h"
#include "ui/korean_translations.h"
#include "ui/qt_note_file_access.h"
#include "ui/qt_profile_store.h"
#include "ui/qt_prompts.h"
#include "wordkeep/logic/command_line.h"
#include "wordkeep/wordkeep_app.h"

int main(int argc, char* argv[]) {
  // Before anything makes a folder from it: a session without HOME has the user's own home.
  const bool home = wordkit::EnsureHomeVariable();
  // Before the application object, which needs a display: --help and usage errors need none.
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
  }
  const wordkit::EditorCommandLine line = wordkit::ParseEditorCommandLine(arguments);
  if (line.kind == wordkit::EditorCommandLine::Kind::kUsageError) {
    std::fputs(line.text.c_str(), stderr);
    return 2;
  }
  if (line.kind != wordkit::EditorCommandLine::Kind::kRun) {
    std::fputs(line.text.c_str(), stdout);
    return 0;
  }
  wordkit::FontSetupAhead fonts;
  wordkit::CWordkeepApp::PrepareApplication();
  QApplication application(argc, argv);
  fonts.Wait();
  wordkit::UseDrawnBarArrows();
  wordkit::InstallQtKoreanTranslations();
  wordkit::QtPrompts prompts(QStringLiteral("Wordkeep"));
  if (!home) {
    prompts.ShowMessage(wordkit::kNoHomeFolderMessage);
    return 1;
  }
  wordkit::QtNoteFileAccess files;
  wordkit::QtProfileStore profile(QStringLiteral("Wordkeep"));
  wordkit::StateBookVersions versions(wordkit::KitStateFolder());
  wordkit::CWordkeepApp editor(application.arguments(), prompts, files, profile, versions);
  return editor.InitInstance() ? application.exec() : 1;
}
