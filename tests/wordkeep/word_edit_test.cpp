// SPDX-License-Identifier: GPL-3.0-or-later
#include <QItemSelectionModel>

#include "tests/wordkeep/editor_fixture.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/report_view.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using Kind = test_support::PromptEvent::Kind;
using test_support::NoteBytes;

// The editor on an empty note file named on the command line, so that every change is saved
// to it without a dialog.
class WordEditTest : public EditorTest {
 protected:
  void SetUp() override {
    Put("book.note", NoteBytes(u""));
    StartWith(Path("book.note"));
  }

  std::string Saved() const { return Bytes("book.note"); }

  void Select(int row) {
    View().ReportList().selectionModel()->select(
        View().Model().index(row, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
};

TEST_F(WordEditTest, AddingBThenAKeepsTheRowsInWordOrder) {
  Type("b", "비", "bee");
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(Rows(), QStringList{"b|び|1|bee"});
  EXPECT_EQ(Fields(), (QStringList{"", "", ""}));  // a stored word empties the fields
  EXPECT_EQ(Saved(), NoteBytes(u"b;び;bee;1\n"));

  Type("a", "", "ay");
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(Rows(), (QStringList{"a||1|ay", "b|び|1|bee"}));
  EXPECT_EQ(Pane(StatusPane::WordCount), QStringLiteral("단어장의 단어수 : 2단어"));
  EXPECT_EQ(Saved(), NoteBytes(u"a;;ay;1\r\nb;び;bee;1\n"));
  EXPECT_TRUE(prompts_.Events().empty());
}

TEST_F(WordEditTest, AddingAStoredWordAgainCountsARepetition) {
  Type("ねこ", "네코", "고양이");
  Press(CMenuDlg::kNewWord);
  Type("ねこ", "냐", "야옹");
  QStringList behindTheMessage;
  prompts_.whilePrompting = [&](const test_support::PromptEvent&) { behindTheMessage = Rows(); };
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(prompts_.Messages(), std::vector<std::u16string>{u"같은 단어가 있습니다."});
  EXPECT_EQ(behindTheMessage, QStringList{"ねこ|ねこ|1|고양이"});  // raised once it is closed
  EXPECT_EQ(Rows(), QStringList{"ねこ|ねこ|2|고양이"});  // the first reading and meaning stay
  EXPECT_EQ(Fields(), (QStringList{"ねこ", "냐", "야옹"}));
  EXPECT_EQ(Saved(), NoteBytes(u"ねこ;ねこ;고양이;2\n"));
}

TEST_F(WordEditTest, ModifyingASelectedWordChangesOnlyItsRow) {
  for (const char* word : {"a", "b"}) {
    Type(word, "", "old");
    Press(CMenuDlg::kNewWord);
  }
  Select(1);
  EXPECT_EQ(Fields(), (QStringList{"b", "", "old"}));
  EXPECT_EQ(Pane(StatusPane::SelectedWord), QStringLiteral("지금 선택한 단어는 1번째 단어"));

  Type("b", "사쿠라", "new");
  Press(CMenuDlg::kModify);
  EXPECT_EQ(Rows(), (QStringList{"a||1|old", "b|さくら|2|new"}));
  EXPECT_EQ(Fields(), (QStringList{"b", "사쿠라", "new"}));  // the fields keep what was typed
  EXPECT_EQ(Saved(), NoteBytes(u"a;;old;1\r\nb;さくら;new;2\n"));

  Press(CMenuDlg::kModify);  // the same texts again still count
  EXPECT_EQ(Rows().last(), "b|さくら|3|new");
  EXPECT_TRUE(prompts_.Events().empty());
}

TEST_F(WordEditTest, ModifyingAnAbsentWordAddsIt) {
  Type("c", "", "sea");
  Press(CMenuDlg::kModify);
  EXPECT_EQ(Rows(), QStringList{"c||1|sea"});
  EXPECT_EQ(Fields(), (QStringList{"", "", ""}));
  EXPECT_TRUE(prompts_.Events().empty());
}

TEST_F(WordEditTest, AnEmptyWordIsRefusedAndTheFileStillRewritten) {
  for (CMenuDlg::Control button : {CMenuDlg::kNewWord, CMenuDlg::kModify}) {
    prompts_.Forget();
    const auto before = FileNumber("book.note");
    Type("", "요미", "meaning");
    Press(button);
    EXPECT_NE(FileNumber("book.note"), before);  // written again
    EXPECT_EQ(prompts_.Messages(), std::vector<std::u16string>{u"단어를 입력하세요"});
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(Saved(), NoteBytes(u""));
    EXPECT_EQ(Fields(), (QStringList{"", "요미", "meaning"}));
  }
}

TEST_F(WordEditTest, DeletingAnAbsentWordChangesNothingButStillSaves) {
  Type("a");
  Press(CMenuDlg::kNewWord);
  const auto before = FileNumber("book.note");
  Type("zzz", "y", "m");
  Press(CMenuDlg::kDelete);
  EXPECT_NE(FileNumber("book.note"), before);
  EXPECT_EQ(Rows(), QStringList{"a||1|"});
  EXPECT_EQ(Pane(StatusPane::WordCount), QStringLiteral("단어장의 단어수 : 1단어"));
  EXPECT_EQ(Saved(), NoteBytes(u"a;;;1\n"));
  EXPECT_TRUE(prompts_.Events().empty());
}

TEST_F(WordEditTest, DeletingTheSelectedWordKeepsTheFields) {
  for (const char* word : {"a", "b", "c"}) {
    Type(word, "", word);
    Press(CMenuDlg::kNewWord);
  }
  Select(1);
  Press(CMenuDlg::kDelete);
  EXPECT_EQ(Rows(), (QStringList{"a||1|a", "c||1|c"}));
  EXPECT_EQ(Fields(), (QStringList{"b", "", "b"}));  // not the row that took its place
  EXPECT_EQ(Pane(StatusPane::SelectedWord), QStringLiteral("지금 선택한 단어는 1번째 단어"));
  EXPECT_EQ(Pane(StatusPane::WordCount), QStringLiteral("단어장의 단어수 : 2단어"));
  EXPECT_EQ(Saved(), NoteBytes(u"a;;a;1\r\nc;;c;1\n"));
}

TEST_F(WordEditTest, EveryChangeRewritesTheWholeFile) {
  Type("a", "b", "c");
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(Saved(), NoteBytes(u"a;b;c;1\n"));
  Type("d", "e", "f");
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(Saved(), NoteBytes(u"a;b;c;1\r\nd;e;f;1\n"));
  for (int i = 0; i < 11; ++i) {
    Type("d", "e", "f");
    Press(CMenuDlg::kModify);
  }
  const unsigned char example[] = {0xFF, 0xFE, 0x61, 0x00, 0x3B, 0x00, 0x62, 0x00, 0x3B, 0x00,
                                   0x63, 0x00, 0x3B, 0x00, 0x31, 0x00, 0x0D, 0x00, 0x0A, 0x00,
                                   0x64, 0x00, 0x3B, 0x00, 0x65, 0x00, 0x3B, 0x00, 0x66, 0x00,
                                   0x3B, 0x00, 0x31, 0x00, 0x32, 0x00, 0x0A, 0x00};
  EXPECT_EQ(Saved(), std::string(reinterpret_cast<const char*>(example), sizeof example));
}

// What a note file cannot carry is refused before anything changes.
TEST_F(WordEditTest, TextsWithSeparatorsOrLineBreaksAreRefused) {
  Type("keep", "", "");
  Press(CMenuDlg::kNewWord);
  const std::string before = Saved();
  struct Case {
    CMenuDlg::Control button;
    QString word, yomigana, meaning;
    std::u16string_view field;
  };
  const Case cases[] = {
      {CMenuDlg::kNewWord, "a;b", "", "", u"단어"},
      {CMenuDlg::kNewWord, "new", "", "x;y", u"뜻"},
      {CMenuDlg::kModify, "keep", "あ;", "", u"요미가나"},
      {CMenuDlg::kModify, "keep", "", "line\nbreak", u"뜻"},
  };
  for (const Case& c : cases) {
    prompts_.Forget();
    Type(c.word, c.yomigana, c.meaning);
    Press(c.button);
    ASSERT_EQ(prompts_.Kinds(), std::vector{Kind::Message});
    EXPECT_EQ(prompts_.Messages().front().rfind(std::u16string(c.field) + u"에 ';'", 0), 0u);
    EXPECT_EQ(Rows(), QStringList{"keep||1|"});
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Fields(), (QStringList{c.word, c.yomigana, c.meaning}));
  }
}

}  // namespace
}  // namespace wordkit
