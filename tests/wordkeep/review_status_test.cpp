// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <vector>

#include "core/review_file.h"
#include "tests/support/note_bytes.h"
#include "tests/wordkeep/editor_fixture.h"
#include "ui/qt_text.h"
#include "ui/review_file_location.h"
#include "wordkeep/commands.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/review_status_window.h"

namespace wordkit {
namespace {

class ReviewStatusTest : public EditorTest {
 protected:
  ReviewStatusTest() : previousState_(qgetenv("XDG_STATE_HOME")) {
    qputenv("XDG_STATE_HOME", Path(QStringLiteral("state")).toUtf8());
    Put(QStringLiteral("book.note"),
        test_support::NoteBytes(u"見る;みる;보다;1\r\n食べる;たべる;먹다;1\r\n"));
  }
  ~ReviewStatusTest() override { qputenv("XDG_STATE_HOME", previousState_); }

  void PutReviewFile(const std::string& bytes) {
    const auto at = LocateReviewFile(ToU16(Path(QStringLiteral("book.note"))), true);
    ASSERT_TRUE(at.has_value());
    QFile file(ToQString(at->reviewPath));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  ReviewStatusWindow& Window() {
    auto* window = Frame().findChild<ReviewStatusWindow*>(QStringLiteral("reviewStatusWindow"));
    EXPECT_NE(window, nullptr);
    return *window;
  }

  // The rows as the list shows them, in its order: the four columns joined by "|".
  QStringList ShownRows() {
    auto* list = Window().findChild<QTreeView*>(QStringLiteral("reviewList"));
    QStringList rows;
    const QAbstractItemModel& model = *list->model();
    for (int row = 0; row < model.rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < model.columnCount(); ++column) {
        cells << model.index(row, column).data().toString();
      }
      rows << cells.join(u'|');
    }
    return rows;
  }

  void SortBy(int column, Qt::SortOrder order) {
    Window().findChild<QTreeView*>(QStringLiteral("reviewList"))->sortByColumn(column, order);
  }

 private:
  QByteArray previousState_;
};

QString At(std::int64_t seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

TEST_F(ReviewStatusTest, ShowsEachGradedWordSortableAndReadOnly) {
  const std::vector<ReviewRecord> records = {
      {u"見る", 2, 2500, 6, 1700600000, 3, ReviewGrade::Known, 1700000000},
      {u"食べる", 0, 2180, 0, 1700000600, 11, ReviewGrade::Forgotten, 1700000000},
      {u"消えた", 1, 2500, 1, 1700086400, 1, ReviewGrade::Known, 1700000000},  // not in the book
  };
  const std::string bytes = EncodeReviewFile(u"/b", records);
  PutReviewFile(bytes);
  StartWith(Path(QStringLiteral("book.note")));
  Command(command::kReviewStatus);

  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("복습 현황"));
  EXPECT_EQ(Window().Summary(), QStringLiteral("평가한 단어 3개"));
  // The next due first.
  EXPECT_EQ(ShownRows(),
            (QStringList{"食べる|11|몰랐다|" + At(1700000600), "消えた|1|알았다|" + At(1700086400),
                         "見る|3|알았다|" + At(1700600000)}));
  SortBy(1, Qt::DescendingOrder);  // by number, not by text: 11 before 3
  EXPECT_EQ(ShownRows().first().section(u'|', 0, 0), QStringLiteral("食べる"));
  SortBy(1, Qt::AscendingOrder);
  EXPECT_EQ(ShownRows().first().section(u'|', 0, 0), QStringLiteral("消えた"));
  for (int row = 0; row < Window().Rows().rowCount(); ++row) {
    EXPECT_FALSE(Window().Rows().item(row, 0)->isEditable());
  }
  // Reading changes nothing.
  const auto at = LocateReviewFile(ToU16(Path(QStringLiteral("book.note"))), false);
  QFile file(ToQString(at->reviewPath));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), bytes);
}

TEST_F(ReviewStatusTest, SaysWhenThereIsNothingToShow) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    QString summary;
  };
  const std::vector<Case> cases = {
      {"no review file", std::nullopt, QStringLiteral("아직 평가한 단어가 없습니다.")},
      {"a damaged one", "wordkit-review 1\nbook\t/b\n1\t2\n",
       QStringLiteral("복습 기록 파일을 읽을 수 없습니다.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.file) {
      PutReviewFile(*c.file);
    }
    StartWith(Path(QStringLiteral("book.note")));
    Command(command::kReviewStatus);
    EXPECT_EQ(Window().Summary(), c.summary);
    EXPECT_EQ(Window().Rows().rowCount(), 0);
    Stop();
  }
}

}  // namespace
}  // namespace wordkit
