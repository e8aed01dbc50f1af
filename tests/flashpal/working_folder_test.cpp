// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include "flashpal/flashpal_app.h"

namespace wordkit {
namespace {

std::optional<int> Enter(const QStringList& arguments) {
  std::vector<QByteArray> bytes;
  for (const QString& argument : arguments) {
    bytes.push_back(argument.toLocal8Bit());
  }
  std::vector<char*> argv;
  for (QByteArray& argument : bytes) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  return CFlashpalApp::EnterWorkingFolder(static_cast<int>(bytes.size()), argv.data());
}

// The program's arguments decide the folder it works in, or end it at once.
TEST(WorkingFolder, ArgumentsChooseTheFolderOrEndTheProgram) {
  const QString before = QDir::currentPath();
  QTemporaryDir home;
  const QString chosen = QDir(home.path()).filePath(QStringLiteral("단어 폴더"));
  ASSERT_TRUE(QDir().mkpath(chosen));
  struct Case {
    QStringList arguments;
    std::optional<int> ended;
    QString folder;  // where it then works; empty when it ended
  };
  const Case cases[] = {
      {{QStringLiteral("flashpal"), QStringLiteral("--folder"), chosen}, std::nullopt, chosen},
      {{QStringLiteral("flashpal"), QStringLiteral("--help")}, 0, {}},
      {{QStringLiteral("flashpal"), QStringLiteral("--no-such-option")}, 2, {}},
  };
  for (const Case& c : cases) {
    QDir::setCurrent(before);
    EXPECT_EQ(Enter(c.arguments), c.ended) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(QDir::currentPath(), c.folder.isEmpty() ? before : c.folder);
  }
  QDir::setCurrent(before);
}

// Without a prepared folder the companion makes the user's own and works there.
TEST(WorkingFolder, UserFolderIsMadeWhenTheCurrentOneHoldsNothing) {
  const QString before = QDir::currentPath();
  QTemporaryDir scratch;
  const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QDir(scratch.path()).filePath(QStringLiteral("data")).toUtf8());
  QDir::setCurrent(scratch.path());  // holds none of the companion's files
  EXPECT_EQ(Enter({QStringLiteral("flashpal")}), std::nullopt);
  EXPECT_EQ(QDir::currentPath(),
            QDir(scratch.path()).filePath(QStringLiteral("data/Wordkit/Flashpal")));
  QDir::setCurrent(before);
  qputenv("XDG_DATA_HOME", oldDataHome);
}

}  // namespace
}  // namespace wordkit
