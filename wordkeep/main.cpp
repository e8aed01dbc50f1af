#include <QApplication>

#include "ui/font_setup_ahead.h"
#include "ui/image_formats_ahead.h"
#include "ui/korean_translations.h"
#include "ui/qt_note_file_access.h"
#include "ui/qt_profile_store.h"
#include "ui/qt_prompts.h"
#include "wordkeep/wordkeep_app.h"

int main(int argc, char* argv[]) {
  wordkit::FontSetupAhead fonts;
  wordkit::CWordkeepApp::PrepareApplication();
  QApplication application(argc, argv);
  fonts.Wait();
  const wordkit::ImageFormatsAhead imageFormats;
  wordkit::InstallQtKoreanTranslations();
  wordkit::QtPrompts prompts(QStringLiteral("Wordkeep"));
  wordkit::QtNoteFileAccess files;
  wordkit::QtProfileStore profile(QStringLiteral("Wordkeep"));
  wordkit::CWordkeepApp editor(application.arguments(), prompts, files, profile);
  return editor.InitInstance() ? application.exec() : 1;
}
