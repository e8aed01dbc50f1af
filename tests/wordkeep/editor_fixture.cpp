// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/wordkeep/editor_fixture.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include <sys/stat.h>

#include "wordkeep/main_frame.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/wordkeep_app.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {

EditorTest::EditorTest() {
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "Wordkit", "Wordkeep").clear();
}

EditorTest::~EditorTest() {
  Stop();
}

void EditorTest::Start() {
  if (!prompts_.OpenScripted()) {
    prompts_.ScriptOpen(std::nullopt);  // the user cancels the start-up open dialog
  }
  Launch({"wordkeep"});
}

void EditorTest::StartWith(const QString& noteFile) {
  Launch({"wordkeep", noteFile});
}

void EditorTest::Launch(const QStringList& arguments) {
  profile_ = std::make_unique<QtProfileStore>(QStringLiteral("Wordkeep"));
  app_ = std::make_unique<CWordkeepApp>(arguments, prompts_, files_, *profile_, versions_);
  ASSERT_TRUE(app_->InitInstance());
  // Every change of the rows from here on must keep the model's promises to its views.
  modelTester_ = std::make_unique<QAbstractItemModelTester>(
      &View().Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
}

void EditorTest::Stop() {
  modelTester_.reset();
  app_.reset();
  profile_.reset();
}

QString EditorTest::Path(const QString& name) const {
  return dir_.filePath(name);
}

unsigned long long EditorTest::FileNumber(const QString& name) const {
  struct stat info {};
  if (stat(QFile::encodeName(Path(name)).constData(), &info) != 0) {
    return 0;
  }
  return static_cast<unsigned long long>(info.st_ino);
}

void EditorTest::Put(const QString& name, const std::string& bytes) const {
  QFile file(Path(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string EditorTest::Bytes(const QString& name) const {
  QFile file(Path(name));
  if (!file.open(QIODevice::ReadOnly)) {
    return "(none)";
  }
  return file.readAll().toStdString();
}

CMainFrame& EditorTest::Frame() const {
  return app_->Frame();
}

CWordkeepView& EditorTest::View() const {
  return app_->View();
}

CMenuDlg& EditorTest::Dialog() const {
  return *View().MenuDlg();
}

QLineEdit& EditorTest::Field(CMenuDlg::Control id) const {
  return *Dialog().findChild<QLineEdit*>(CMenuDlg::ObjectName(id));
}

QPushButton& EditorTest::Button(CMenuDlg::Control id) const {
  return *Dialog().findChild<QPushButton*>(CMenuDlg::ObjectName(id));
}

void EditorTest::Type(const QString& word, const QString& yomigana, const QString& meaning) {
  Field(CMenuDlg::kWordField).setText(word);
  Field(CMenuDlg::kYomiganaField).setText(yomigana);
  Field(CMenuDlg::kMeaningField).setText(meaning);
}

QStringList EditorTest::Fields() const {
  return {Field(CMenuDlg::kWordField).text(), Field(CMenuDlg::kYomiganaField).text(),
          Field(CMenuDlg::kMeaningField).text()};
}

void EditorTest::Press(CMenuDlg::Control id) {
  QPushButton& button = Button(id);
  ASSERT_TRUE(button.isVisible()) << "button " << id << " is not on show";
  button.click();
}

void EditorTest::Command(int id) {
  QAction* action = Frame().Command(id);
  ASSERT_NE(action, nullptr);
  ASSERT_TRUE(action->isEnabled()) << "command " << id << " is disabled";
  action->trigger();
}

QStringList EditorTest::Rows() const {
  const QAbstractItemModel& model = View().Model();
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column) {
      cells << model.index(row, column).data().toString();
    }
    rows << cells.join('|');
  }
  return rows;
}

QString EditorTest::Pane(StatusPane pane) const {
  return Frame().PaneText(pane);
}

}  // namespace wordkit
