// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "core/review_file.h"
#include "flashpal/logic/review_history.h"
#include "tests/support/scripted_prompts.h"
#include "ui/qt_note_file_access.h"
#include "ui/qt_text.h"
#include "ui/review_file_location.h"

namespace wordkit {
namespace {

std::optional<ReviewFile> ReadBack(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  return DecodeReviewFile(file.readAll().toStdString());
}

// Grades 3,000 words over and over, each grade writing the whole file, until killed.
[[noreturn]] void GradeForEver(const QString& path) {
  QtNoteFileAccess files;
  test_support::ScriptedPrompts prompts;
  ReviewHistory history(files, prompts, ToU16(path), u"/books/notebook.note");
  history.EnsureLoaded([](std::u16string_view) { return true; });
  for (std::int64_t now = 1700000000;; ++now) {
    const std::u16string word = u"単語" + ToU16(QString::number(now % 3000));
    history.Grade(word, 1, now % 7 == 0 ? ReviewGrade::Forgotten : ReviewGrade::Known, now);
  }
}

TEST(ReviewFileOnDiskTest, AKillDuringAWriteLeavesTheLastWholeFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("book.review"));
  int lastCount = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      GradeForEver(path);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150 + 37 * round));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::optional<ReviewFile> kept = ReadBack(path);
    ASSERT_TRUE(kept.has_value()) << "the file is damaged";
    EXPECT_EQ(kept->bookPath, u"/books/notebook.note");
    ASSERT_FALSE(kept->records.empty());
    int count = 0;
    for (const ReviewRecord& record : kept->records) {
      count += record.gradeCount;
    }
    EXPECT_GT(count, lastCount);  // each run went on from the grades the last one left
    lastCount = count;
  }
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".bad")));
}

TEST(ReviewFileOnDiskTest, EachBookHasOneReviewFileInTheStateFolder) {
  QTemporaryDir dir;
  const QByteArray previousState = qgetenv("XDG_STATE_HOME");
  const QString previousFolder = QDir::currentPath();
  qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toUtf8());
  QDir(dir.path()).mkpath(QStringLiteral("books"));
  QFile(dir.filePath(QStringLiteral("books/a.note"))).open(QIODevice::WriteOnly);
  QFile::link(dir.filePath(QStringLiteral("books/a.note")),
              dir.filePath(QStringLiteral("link.note")));
  QDir::setCurrent(dir.filePath(QStringLiteral("books")));

  const auto relative = LocateReviewFile(u"a.note", true);
  const auto absolute = LocateReviewFile(ToU16(dir.filePath(QStringLiteral("books/a.note"))), true);
  const auto linked = LocateReviewFile(ToU16(dir.filePath(QStringLiteral("link.note"))), true);
  const auto other = LocateReviewFile(u"b.note", true);
  QDir::setCurrent(previousFolder);
  qputenv("XDG_STATE_HOME", previousState);

  ASSERT_TRUE(relative && absolute && linked && other);
  const QString canonicalBook =
      QFileInfo(dir.filePath(QStringLiteral("books/a.note"))).canonicalFilePath();
  EXPECT_EQ(ToQString(relative->bookPath), canonicalBook);
  EXPECT_EQ(relative->reviewPath, absolute->reviewPath);
  EXPECT_EQ(relative->reviewPath, linked->reviewPath);
  EXPECT_NE(relative->reviewPath, other->reviewPath);
  EXPECT_EQ(QFileInfo(ToQString(relative->reviewPath)).absolutePath(),
            QFileInfo(dir.filePath(QStringLiteral("state/Wordkit"))).absoluteFilePath());
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("state/Wordkit"))).isDir());
}

}  // namespace
}  // namespace wordkit
