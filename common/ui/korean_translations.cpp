// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/korean_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>
#include <map>
#include <string_view>

#include "files/message_catalogue.h"

namespace wordkit {
namespace {

bool Install(const QString& catalogue) {
  QCoreApplication* application = QCoreApplication::instance();
  auto* translator = new QTranslator(application);  // lives as long as the application
  if (!translator->load(catalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

// The web engine names its context menu's items in a context of their own, which Qt's Korean
// catalogue does not cover; the catalogue has the same items under the page's context, in
// other words. Each item is looked up there under the name the page gives it.
class WebEngineMenuTexts : public QTranslator {
 public:
  WebEngineMenuTexts(QTranslator& catalogue, QObject* parent)
      : QTranslator(parent), catalogue_(catalogue) {}

  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    if (context == nullptr || std::strcmp(context, "RenderViewContextMenuQt") != 0 ||
        sourceText == nullptr) {
      return {};
    }
    static const std::map<std::string_view, const char*> kPageNames = {
        {"Back", "Back"},
        {"Forward", "Forward"},
        {"Reload", "Reload"},
        {"Cut", "Cut"},
        {"Copy", "Copy"},
        {"Paste", "Paste"},
        {"Undo", "Undo"},
        {"Redo", "Redo"},
        {"Select all", "Select All"},
        {"Paste and match style", "Paste and Match Style"},
        {"Open link in new window", "Open Link in New Window"},
        {"Open link in new tab", "Open Link in New Tab"},
        {"Copy link address", "Copy Link URL"},
        {"Save link", "Save Link"},
        {"Copy image", "Copy Image"},
        {"Copy image address", "Copy Image URL"},
        {"Save image", "Save Image"},
        {"Copy media address", "Copy Media URL"},
        {"Show controls", "Toggle Media Controls"},
        {"Loop", "Toggle Looping"},
        {"Save media", "Save Media"},
        {"Inspect", "Inspect Element"},
        {"Exit full screen", "Exit Full Screen Mode"},
        {"Save page", "Save &Page"},
        {"View page source", "&View Page Source"},
    };
    const auto found = kPageNames.find(sourceText);
    if (found == kPageNames.end()) {
      return {};
    }
    return catalogue_.translate("QWebEnginePage", found->second, disambiguation, n);
  }

  bool isEmpty() const override { return false; }

 private:
  QTranslator& catalogue_;
};

// The web engine's catalogue, and its context menu's items through it; false when it is missing.
bool InstallWebEngineTexts() {
  QCoreApplication* application = QCoreApplication::instance();
  auto* catalogue = new QTranslator(application);
  if (!catalogue->load(QStringLiteral("qtwebengine_ko"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete catalogue;
    return false;
  }
  QCoreApplication::installTranslator(catalogue);
  QCoreApplication::installTranslator(new WebEngineMenuTexts(*catalogue, application));
  return true;
}

}  // namespace

bool InstallQtKoreanTranslations() {
  // Once per application: a second set would only shadow the first.
  static const char* const kInstalled = "wordkitKoreanTranslations";
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) {
    return false;
  }
  if (application->property(kInstalled).toBool()) {
    return true;
  }
  UseKitMessages({"ko"}, RunningProgramFolder());
  if (!Install(QStringLiteral("qtbase_ko"))) {
    return false;
  }
  InstallWebEngineTexts();  // the dictionary's context menu; optional
  application->setProperty(kInstalled, true);
  return true;
}

}  // namespace wordkit
