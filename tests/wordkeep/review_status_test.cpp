// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTreeView>

#include <string>
#include <vector>

#include "core/note_codec.h"
#include "core/word_book.h"
#include "files/review_log_files.h"
#include "tests/support/note_bytes.h"
#include "tests/wordkeep/editor_fixture.h"
#include "wordkeep/commands.h"
#include "wordkeep/due_chart.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/review_rows_model.h"
#include "wordkeep/review_status_window.h"

namespace wordkit {
namespace {

constexpr std::int64_t kMinute = 60 * 1000;
constexpr std::int64_t kDay = 24 * 60 * kMinute;
constexpr std::int64_t kStart = 1704096000000;  // 2024-01-01T08:00:00Z
constexpr const char* kDevice = "00000000000000aa";

std::string Line(std::int64_t at, const char* act, const char* word) {
  return std::to_string(at) + '\t' + act + '\t' + word + '\n';
}

class ReviewStatusTest : public EditorTest {
 protected:
  ReviewStatusTest() : previousState_(qgetenv("XDG_STATE_HOME")) {
    qputenv("XDG_STATE_HOME", Path(QStringLiteral("state")).toUtf8());
    Put(QStringLiteral("book.note"),
        test_support::NoteBytes(
            u"見る;みる;보다;1\r\n食べる;たべる;먹다;1\r\n飲む;のむ;마시다;1\r\n"));
    Append(Line(kStart, "good", "見る") + Line(kStart + 10 * kMinute, "good", "見る") +
           Line(kStart, "again", "食べる") + Line(kStart - 40 * kDay, "good", "消えた"));
  }
  ~ReviewStatusTest() override { qputenv("XDG_STATE_HOME", previousState_); }

  void Append(const std::string& lines, const char* device = kDevice) {
    ASSERT_EQ(AppendReviewLines(Path(QStringLiteral("book.review")).toStdString(), device, lines),
              0);
  }

  // The rows as the list shows them, in its order, the columns joined by "|".
  static QStringList Shown(const QTreeView& list) {
    QStringList rows;
    const QAbstractItemModel& model = *list.model();
    for (int row = 0; row < model.rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < model.columnCount(); ++column) {
        cells << model.index(row, column).data().toString();
      }
      rows << cells.join(u'|');
    }
    return rows;
  }

  static QString Local(std::int64_t ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
  }

 private:
  QByteArray previousState_;
};

TEST_F(ReviewStatusTest, ShowsTheBooksGradedWordsWithTheirMemoryAndTheDaysNumbers) {
  WordBook book;
  DecodeNoteFile(Bytes(QStringLiteral("book.note")), book);
  const std::int64_t now = kStart + kDay;  // a day on: 見る (a two-day interval) is not due
  ReviewStatusWindow window(
      book,
      [] {
        return ReviewSettings{90, 2};
      },
      nullptr, [now] { return now; });
  window.ShowBook(Path(QStringLiteral("book.note")));
  QTreeView& list = window.List();
  // The next review first: 食べる's one-minute step, long past.
  EXPECT_EQ(Shown(list),
            (QStringList{
                "食べる|학습 중|76.6%|0.2|6.41|" + Local(kStart + kMinute) + "|1|0",
                "見る|복습|94.7%|2.3|2.11|" + Local(kStart + 10 * kMinute + 2 * kDay) + "|2|0"}));
  list.sortByColumn(ReviewRowsModel::kRecall, Qt::DescendingOrder);  // by number
  EXPECT_TRUE(Shown(list).first().startsWith(QStringLiteral("見る")));
  list.sortByColumn(ReviewRowsModel::kReviews, Qt::AscendingOrder);
  EXPECT_TRUE(Shown(list).first().startsWith(QStringLiteral("食べる")));
  EXPECT_FALSE(list.model()->flags(list.model()->index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_EQ(window.Others(), QStringLiteral("책에 없는 단어 1개의 기록은 보이지 않습니다."));

  const ReviewNumbers& numbers = window.Numbers();
  EXPECT_EQ(numbers.dueNow, 1);
  EXPECT_EQ(numbers.newToday, 0);   // the day turned at 04:00
  EXPECT_EQ(numbers.leftToday, 1);  // two a day, and one new word left in the book
  EXPECT_EQ(numbers.reviewsToday, 0);
  EXPECT_FALSE(numbers.retention.has_value());
  EXPECT_TRUE(window.Summary().contains(QStringLiteral("지금 복습할 단어 1개")));
  // 食べる today (overdue), 見る tomorrow.
  std::array<int, kDueChartDays> due{};
  due[0] = 1;
  due[1] = 1;
  EXPECT_EQ(window.Chart().Counts(), due);
}

TEST_F(ReviewStatusTest, TheChartPaintsABarForEachDayWithReviews) {
  DueChart chart;
  std::array<int, kDueChartDays> counts{};
  counts[0] = 4;
  counts[3] = 2;
  counts[29] = 1;
  chart.SetCounts(counts);
  chart.resize(400, 160);
  const QImage picture = chart.grab().toImage();
  for (int day = 0; day < kDueChartDays; ++day) {
    const QRect room = chart.BarRoom(day);
    int filled = 0;
    for (int y = room.top(); y <= room.bottom(); ++y) {
      filled += picture.pixelColor(room.center().x(), y) == QColor(70, 120, 200) ? 1 : 0;
    }
    const int count = counts[static_cast<std::size_t>(day)];
    EXPECT_EQ(filled, count * room.height() / 4) << day;  // the largest fills the room
  }
}

TEST_F(ReviewStatusTest, TheWindowFollowsTheLogsAndTheBookWhileOpen) {
  StartWith(Path(QStringLiteral("book.note")));
  Command(command::kReviewStatus);
  auto* window = Frame().findChild<ReviewStatusWindow*>(QStringLiteral("reviewStatusWindow"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("복습 현황"));
  EXPECT_EQ(window->List().model()->rowCount(), 2);

  // Another device's log comes in beside the book (a sync): 飲む shows.
  Append(Line(kStart, "good", "飲む"), "00000000000000bb");
  EXPECT_TRUE(test_support::WaitUntil([&] { return window->List().model()->rowCount() == 3; }));
  // The book loses 見る: its row goes, counted with the others.
  Type(QStringLiteral("見る"));
  Press(CMenuDlg::kDelete);
  EXPECT_TRUE(test_support::WaitUntil([&] { return window->List().model()->rowCount() == 2; }));
  EXPECT_EQ(window->Others(), QStringLiteral("책에 없는 단어 2개의 기록은 보이지 않습니다."));
  // Reading wrote nothing, not even this machine's device id.
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("state/Wordkit/device"))));
}

TEST_F(ReviewStatusTest, LinesOutOfRangeAreLeftOutAndToldOnOneLine) {
  Append(Line(kStart, "good", "飲む") + "99999999999999999\tgood\t飲む\n" +
         Line(kStart, "start review 1e308 5 0 1 0", "見る"));
  WordBook book;
  DecodeNoteFile(Bytes(QStringLiteral("book.note")), book);
  ReviewStatusWindow window(
      book, [] { return ReviewSettings{}; }, nullptr, [] { return kStart + kDay; });
  window.ShowBook(Path(QStringLiteral("book.note")));
  EXPECT_EQ(window.List().model()->rowCount(), 3);
  EXPECT_TRUE(window.Others().contains(QStringLiteral("값이 범위를 벗어난 줄 2개")));
}

}  // namespace
}  // namespace wordkit
