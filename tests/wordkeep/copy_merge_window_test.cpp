// SPDX-License-Identifier: GPL-3.0-or-later
// The editor meets the conflict copies a sync engine left beside its book: when it opens the
// book, and when a copy comes while it runs.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTreeWidget>

#include "tests/support/note_bytes.h"
#include "tests/wordkeep/editor_fixture.h"
#include "wordkeep/commands.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/merge_report_window.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using Kind = test_support::PromptEvent::Kind;
using test_support::NoteBytes;

constexpr char kCopy[] = "book.sync-conflict-20270102-093012-ABC2345.note";

class CopyMergeWindowTest : public EditorTest {
 protected:
  CopyMergeWindowTest() : data_(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(Path("data")));  // its trash
  }
  ~CopyMergeWindowTest() override {
    Stop();
    qputenv("XDG_DATA_HOME", data_);
  }
  MergeReportWindow* Report() const { return Frame().findChild<MergeReportWindow*>(); }
  QStringList ReportLines() const {
    QStringList lines;
    const QTreeWidget& words = Report()->Words();
    for (int group = 0; group < words.topLevelItemCount(); ++group) {
      const QTreeWidgetItem* heading = words.topLevelItem(group);
      lines << heading->text(0);
      for (int row = 0; row < heading->childCount(); ++row) {
        const QTreeWidgetItem* word = heading->child(row);
        lines << word->text(0) + "|" + word->text(1) + "|" + word->text(2) + "|" + word->text(3);
      }
    }
    return lines;
  }

  QByteArray data_;
};

TEST_F(CopyMergeWindowTest, OpeningABookWithACopyAsksMergesAndReports) {
  Put("book.note", NoteBytes(u"犬;いぬ;개;1\r\n猫;ねこ;고양이;2\n"));
  Put(kCopy, NoteBytes(u"犬;いぬ;개;1\r\n猫;ねこ;고양이;1\r\n魚;さかな;물고기;1\n"));
  prompts_.ScriptYesNo(true);
  StartWith(Path("book.note"));
  ASSERT_EQ(prompts_.OfKind(Kind::YesNo).size(), 1u);
  EXPECT_EQ(prompts_.OfKind(Kind::YesNo)[0].text,
            u"다른 기기에서 바꾼 같은 단어장이 1개 있습니다. 합칠까요?");
  // No base yet (a first sync): every word of both, the larger count.
  EXPECT_EQ(Rows(), (QStringList{"犬|いぬ|1|개", "猫|ねこ|2|고양이", "魚|さかな|1|물고기"}));
  EXPECT_EQ(Bytes("book.note"),
            NoteBytes(u"犬;いぬ;개;1\r\n猫;ねこ;고양이;2\r\n魚;さかな;물고기;1\n"));
  EXPECT_EQ(Bytes(kCopy), "(none)");
  EXPECT_EQ(Bytes(QString("data/Trash/files/") + kCopy),
            NoteBytes(u"犬;いぬ;개;1\r\n猫;ねこ;고양이;1\r\n魚;さかな;물고기;1\n"));
  ASSERT_NE(Report(), nullptr);
  EXPECT_TRUE(Report()->isVisible());
  EXPECT_EQ(Report()->windowTitle(), "단어장을 합친 결과");
  EXPECT_EQ(Report()->Summary().text(), "다른 기기의 단어장 1개를 합쳤습니다: 1개 추가.");
  EXPECT_EQ(ReportLines(), (QStringList{"추가된 단어 (1)", "魚|さかな|물고기|"}));
  EXPECT_EQ(Frame().Command(command::kEditUndo)->text(),
            "실행 취소: 다른 기기의 단어장 1개 합치기\tCtrl+Z");
}

TEST_F(CopyMergeWindowTest, ACopyThatComesWhileTheEditorRunsIsOfferedOverTheBase) {
  Put("book.note", NoteBytes(u"犬;いぬ;개;1\r\n猫;ねこ;고양이;1\n"));
  StartWith(Path("book.note"));  // read whole: the base
  Type("鳥", "토리", "새");
  Press(CMenuDlg::kNewWord);
  // Meanwhile another machine deleted 犬 and changed 猫; its version comes as a copy.
  prompts_.ScriptYesNo(true);
  Put(kCopy, NoteBytes(u"猫;ねこ;야옹이;1\n"));
  ASSERT_TRUE(test_support::WaitUntil([this] { return Report() != nullptr; }));
  EXPECT_EQ(Rows(), (QStringList{"猫|ねこ|1|야옹이", "鳥|とり|1|새"}));
  EXPECT_EQ(ReportLines(), (QStringList{"다른 기기에서 바뀐 단어 (1)", "猫|ねこ|야옹이|",
                                        "지운 단어 (1)", "犬|いぬ|개|"}));
  EXPECT_EQ(Bytes(kCopy), "(none)");
}

TEST_F(CopyMergeWindowTest, NoLeavesTheCopyAndIsNotAskedAgain) {
  Put("book.note", NoteBytes(u"猫;ねこ;고양이;1\n"));
  Put(kCopy, NoteBytes(u"猫;ねこ;고양이;1\r\n魚;さかな;물고기;1\n"));
  prompts_.ScriptYesNo(false);
  StartWith(Path("book.note"));
  Type("鳥");
  Press(CMenuDlg::kNewWord);
  // Its folder changed: an unscripted question would fail the test.
  View().OfferCopyMerge();
  EXPECT_EQ(prompts_.OfKind(Kind::YesNo).size(), 1u);
  EXPECT_EQ(Bytes(kCopy), NoteBytes(u"猫;ねこ;고양이;1\r\n魚;さかな;물고기;1\n"));
  EXPECT_EQ(Report(), nullptr);
}

}  // namespace
}  // namespace wordkit
