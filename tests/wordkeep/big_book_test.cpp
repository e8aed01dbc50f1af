// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemView>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

#include "core/note_codec.h"
#include "tests/support/big_note_bytes.h"
#include "tests/wordkeep/counting_cell_delegate.h"
#include "tests/wordkeep/editor_fixture.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/report_view.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/wordkeep_app.h"
#include "wordkeep/wordkeep_doc.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using Kind = test_support::PromptEvent::Kind;

// Counts the paints an object gets while the editor reads a note file.
class PaintsWhileLoading : public QObject {
 public:
  explicit PaintsWhileLoading(const CWordkeepView& view) : view_(view) {}
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && view_.Loading()) {
      ++count;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const CWordkeepView& view_;
};

constexpr std::size_t kBigBookWords = 120'000;  // some 10 MB

TEST_F(EditorTest, ABigBookIsReadWhileTheWindowsGoOnAndRefuseChangesUntilItIsRead) {
  const std::string small = test_support::NoteBytes(u"a;b;c;1\r\n");
  const std::string big = test_support::BigNoteBytes(kBigBookWords);
  Put("small.note", small);
  Put("big.note", big);
  StartWith(Path("small.note"));
  prompts_.ScriptOpen(Path("big.note").toStdU16String());

  QWidget& rows = *View().ReportList().viewport();
  PaintsWhileLoading paints(View());
  rows.installEventFilter(&paints);
  int ticksWhileLoading = 0;
  QTimer ticks;
  ticks.setInterval(1);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    if (!View().Loading()) {
      return;
    }
    rows.update();
    if (ticksWhileLoading++ > 0) {
      return;
    }
    // Every command that would change, save or load the book is turned down, and says so.
    Type("새단어", "", "뜻");
    for (CMenuDlg::Control command : {CMenuDlg::kNewWord, CMenuDlg::kModify, CMenuDlg::kDelete,
                                      CMenuDlg::kNoteSave, CMenuDlg::kNoteLoad}) {
      Frame().SetPaneText(StatusPane::Prompt, QString());
      Press(command);
      EXPECT_EQ(Pane(StatusPane::Prompt),
                QStringLiteral("단어장을 읽는 중입니다. 다 읽은 뒤에 다시 해 주세요."))
          << command;
    }
  });
  ticks.start();
  Press(CMenuDlg::kNoteLoad);
  ticks.stop();
  rows.removeEventFilter(&paints);

  EXPECT_GT(ticksWhileLoading, 0);
  EXPECT_GT(paints.count, 0);
  // Nothing was asked but the one open dialog, and nothing was written.
  EXPECT_EQ(prompts_.Kinds(), std::vector{Kind::OpenDialog});
  EXPECT_EQ(Bytes("small.note"), small);
  EXPECT_EQ(Bytes("big.note"), big);

  // The book, the list and the status bar are those of the file as read at once.
  WordBook expected;
  ASSERT_TRUE(DecodeNoteFile(big, expected).Clean());
  EXPECT_TRUE(App().Doc().Book() == expected);
  EXPECT_EQ(View().NotePath(), Path("big.note"));
  ASSERT_EQ(View().Model().rowCount(), static_cast<int>(kBigBookWords));
  const QStringList shown = Rows();
  EXPECT_EQ(shown.front(), QStringLiteral("語000000|よみ000000|1|000000번째 단어의 뜻입니다"));
  EXPECT_EQ(shown.back(), QStringLiteral("語119999|よみ119999|3|119999번째 단어의 뜻입니다"));
  EXPECT_EQ(Pane(StatusPane::WordCount), QStringLiteral("단어장의 단어수 : 120000단어"));

  // Once it is read, the commands are back.
  Type("새단어", "", "뜻");
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(View().Model().rowCount(), static_cast<int>(kBigBookWords) + 1);
}

// The first screen of a big book is drawn while the rest of it is read: the first paint after
// the load shows it without drawing a cell.
TEST_F(EditorTest, ABigBooksFirstRowsAreDrawnWhileTheRestIsRead) {
  Put("small.note", test_support::NoteBytes(u"a;b;c;1\r\n"));
  Put("big.note", test_support::BigNoteBytes(kBigBookWords));
  StartWith(Path("small.note"));
  ReportView& list = View().ReportList();
  auto* cells = new CountingCellDelegate(&list);
  list.setItemDelegate(cells);
  ASSERT_GT(list.RowsOnScreen(), 1);

  prompts_.ScriptOpen(Path("big.note").toStdU16String());
  Press(CMenuDlg::kNoteLoad);
  cells->drawn = 0;
  list.viewport()->grab();
  EXPECT_EQ(cells->drawn, 0);
  EXPECT_EQ(Rows().front(), QStringLiteral("語000000|よみ000000|1|000000번째 단어의 뜻입니다"));

  // Once anything on the screen changes, the cells are drawn as ever.
  list.verticalScrollBar()->setValue(1);
  list.verticalScrollBar()->setValue(0);
  const QModelIndex first = list.model()->index(0, 0);
  list.selectionModel()->select(first, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  list.viewport()->grab();
  EXPECT_GT(cells->drawn, 0);
}

}  // namespace
}  // namespace wordkit
