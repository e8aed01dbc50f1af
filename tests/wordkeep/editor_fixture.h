// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemModelTester>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "seams/state_book_versions.h"
#include "tests/support/qt_test_support.h"
#include "tests/support/scripted_prompts.h"
#include "ui/qt_note_file_access.h"
#include "ui/qt_profile_store.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/status_panes.h"

class QLineEdit;
class QPushButton;

namespace wordkit {

class CMainFrame;
class CWordkeepApp;
class CWordkeepView;

// The whole editor, started as a user would start it, with scripted prompts, real note files
// in a temporary folder and an empty per-user profile.
class EditorTest : public ::testing::Test {
 protected:
  EditorTest();
  ~EditorTest() override;

  // Starts without a note file on the command line: the start-up open dialog takes the
  // first scripted open answer, or is cancelled when none was scripted.
  void Start();
  // Starts with the note file named on the command line.
  void StartWith(const QString& noteFile);
  void Stop();

  QString Path(const QString& name) const;
  void Put(const QString& name, const std::string& bytes) const;
  // The bytes of the file, or "(none)" when there is no such file.
  std::string Bytes(const QString& name) const;
  // The file's inode: every save puts a new file in the old one's place.
  unsigned long long FileNumber(const QString& name) const;

  CWordkeepApp& App() const { return *app_; }
  CMainFrame& Frame() const;
  CWordkeepView& View() const;
  CMenuDlg& Dialog() const;
  QLineEdit& Field(CMenuDlg::Control id) const;
  QPushButton& Button(CMenuDlg::Control id) const;

  void Type(const QString& word, const QString& yomigana = {}, const QString& meaning = {});
  QStringList Fields() const;  // word, yomigana, meaning as the dialog shows them
  // Presses a button of the entry dialog, which must be on show.
  void Press(CMenuDlg::Control id);
  void Command(int id);

  // The list as the user reads it: "word|yomigana|count|meaning" for each row.
  QStringList Rows() const;
  QString Pane(StatusPane pane) const;

  QTemporaryDir dir_;
  test_support::ScriptedPrompts prompts_;
  QtNoteFileAccess files_;
  // Merge bases in the test's own folder.
  StateBookVersions versions_{QFile::encodeName(dir_.filePath("state")).toStdString()};

 private:
  void Launch(const QStringList& arguments);

  std::unique_ptr<QtProfileStore> profile_;  // the user's own, in the tests' profile folder
  std::unique_ptr<CWordkeepApp> app_;
  std::unique_ptr<QAbstractItemModelTester> modelTester_;
};

}  // namespace wordkit
