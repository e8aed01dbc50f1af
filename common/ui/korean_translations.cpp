// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/korean_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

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
  if (!Install(QStringLiteral("qtbase_ko"))) {
    return false;
  }
  Install(QStringLiteral("qtwebengine_ko"));  // the dictionary's context menu; optional
  application->setProperty(kInstalled, true);
  return true;
}

}  // namespace wordkit
