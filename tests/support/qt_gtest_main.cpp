// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the window tests: a QApplication, headless unless QT_QPA_PLATFORM says
// otherwise, with the per-user profile in a temporary folder, then every GoogleTest test.
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Test machines have no graphics card for the dictionary helper's web engine to use.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  }
  QStandardPaths::setTestModeEnabled(true);
  QTemporaryDir profile;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profile.path());
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(profile.path()));  // the programs' own store

  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
