#include <QApplication>

#include "ui/qt_note_file_access.h"
#include "ui/qt_prompts.h"
#include "wordkeep/wordkeep_app.h"

int main(int argc, char* argv[]) {
  wordkit::CWordkeepApp::PrepareApplication();
  QApplication application(argc, argv);
  wordkit::QtPrompts prompts(QStringLiteral("Wordkeep"));
  wordkit::QtNoteFileAccess files;
  wordkit::CWordkeepApp editor(application.arguments(), prompts, files);
  return editor.InitInstance() ? application.exec() : 1;
}
