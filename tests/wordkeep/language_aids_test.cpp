// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor offers a learner beside the word: the reading MeCab gives a word with kanji,
// the Sino-Korean readings of its kanji, and its sound; all on the real dictionaries.
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include <cstdlib>

#include "tests/support/qt_test_support.h"
#include "tests/wordkeep/editor_fixture.h"
#include "ui/qt_text.h"
#include "ui/speech_player.h"
#include "wordkeep/commands.h"
#include "wordkeep/filter_field.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using Kind = test_support::PromptEvent::Kind;
using test_support::NoteBytes;

class LanguageAidsTest : public EditorTest {
 protected:
  void SetUp() override {
    Put("book.note", NoteBytes(u"先生;せんせい;선생님;1\r\nさくら;さくら;벚꽃;1\r\n"));
    StartWith(Path("book.note"));
    prompts_.Forget();
  }
  QLineEdit& Reading() const { return Field(CMenuDlg::kYomiganaField); }
};

TEST_F(LanguageAidsTest, TheReadingOfAKanjiWordIsOfferedAndTakenWithTheRightArrow) {
  struct Case {
    QString word, offered;
  };
  const Case cases[] = {
      {"先生", "せんせい"}, {"日本語", "にほんご"}, {"三本", "さんぼん"}, {"さくら", ""}, {"", ""}};
  for (const Case& c : cases) {
    Type(c.word);
    EXPECT_EQ(Reading().placeholderText(), c.offered) << c.word.toStdString();
    EXPECT_EQ(Reading().text(), "");
  }
  Type("学校");
  Reading().setFocus();
  QTest::keyClick(&Reading(), Qt::Key_Right);
  EXPECT_EQ(Reading().text(), "がっこう");
  // Once there is a reading, the arrows move the cursor as always.
  Reading().setCursorPosition(0);
  QTest::keyClick(&Reading(), Qt::Key_Right);
  QTest::keyClick(&Reading(), Qt::Key_Down);
  EXPECT_EQ(Reading().text(), "がっこう");
  EXPECT_EQ(Reading().cursorPosition(), 1);
}

TEST_F(LanguageAidsTest, DownAndUpShowTheOtherOffersAndRightTakesTheOneShown) {
  Type("一日");
  Reading().setFocus();
  EXPECT_EQ(Reading().placeholderText(), "いちにち");
  QTest::keyClick(&Reading(), Qt::Key_Down);
  EXPECT_EQ(Reading().placeholderText(), "ついたち");
  EXPECT_EQ(Reading().text(), "");
  QTest::keyClick(&Reading(), Qt::Key_Up);
  EXPECT_EQ(Reading().placeholderText(), "いちにち");
  QTest::keyClick(&Reading(), Qt::Key_Up);  // round to the last
  const QString last = Reading().placeholderText();
  EXPECT_NE(last, "いちにち");
  QTest::keyClick(&Reading(), Qt::Key_Right);
  EXPECT_EQ(Reading().text(), last);
  // A new word starts again at its first offer.
  Reading().clear();
  Type("先生");
  EXPECT_EQ(Reading().placeholderText(), "せんせい");
}

TEST_F(LanguageAidsTest, AnOfferNotTakenIsNotStored) {
  Type("学校", "", "학교");
  ASSERT_EQ(Reading().placeholderText(), "がっこう");
  Press(CMenuDlg::kNewWord);
  EXPECT_TRUE(Rows().contains("学校||1|학교")) << Rows().join(", ").toStdString();
  Type("学生");
  Reading().insert("가쿠");  // typing replaces the offer
  Press(CMenuDlg::kNewWord);
  EXPECT_TRUE(Rows().contains("学生|がく|1|")) << Rows().join(", ").toStdString();
}

TEST_F(LanguageAidsTest, TheWordsHanjaShowInThePromptPaneAndTheWordCellsTooltip) {
  Type("先生");
  EXPECT_EQ(Pane(StatusPane::Prompt), "先生 선생 — 先 선 · 生 생");
  Type("料理");
  EXPECT_EQ(Pane(StatusPane::Prompt), "料理 요리 — 料 료 · 理 리");
  Type("さくら");
  EXPECT_EQ(Pane(StatusPane::Prompt), "Ready");

  const WordBookModel& model = View().Model();
  EXPECT_EQ(model.data(model.index(1, WordBookModel::kWordColumn), Qt::ToolTipRole).toString(),
            "先生 선생 — 先 선 · 生 생");
  EXPECT_FALSE(model.data(model.index(0, WordBookModel::kWordColumn), Qt::ToolTipRole).isValid());
  EXPECT_FALSE(
      model.data(model.index(1, WordBookModel::kMeaningColumn), Qt::ToolTipRole).isValid());
}

TEST_F(LanguageAidsTest, SpeakSaysWhyItCannotAndTellsOfAMissingSoundDeviceOnce) {
  // No sound server to reach, whatever the machine running the tests has.
  setenv("PULSE_SERVER", "unix:/nonexistent/wordkit-test-pulse", 1);
  Type("");
  Command(command::kEditSpeak);
  EXPECT_EQ(Pane(StatusPane::Prompt), "읽어 줄 단어가 없습니다.");
  // A kanji the dictionary cannot read is not handed to the voice, which would spell it out.
  Type("齉");
  Command(command::kEditSpeak);
  EXPECT_EQ(Pane(StatusPane::Prompt),
            "요미가나가 없어 읽어 줄 수 없습니다. 요미가나를 입력하세요.");
  EXPECT_EQ(Frame().findChild<SpeechPlayer*>(), nullptr) << "a word went to the voice";
  EXPECT_TRUE(prompts_.Events().empty());

  Type("さくら");
  Command(command::kEditSpeak);
  const std::vector<std::u16string> once{ToU16(SpeechPlayer::kNoAudioMessage)};
  EXPECT_TRUE(test_support::WaitUntil([&] { return prompts_.Messages() == once; }, 10000));
  // Once the player has tried the next word too, and what it said of it has come in.
  Type("先生", "せんせい");
  Command(command::kEditSpeak);
  const auto* player = Frame().findChild<SpeechPlayer*>();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(test_support::AfterItsThreadsTurn(*player));
  EXPECT_EQ(prompts_.Messages(), once);
  EXPECT_EQ(Bytes("book.note"), NoteBytes(u"先生;せんせい;선생님;1\r\nさくら;さくら;벚꽃;1\r\n"));
}

TEST_F(LanguageAidsTest, SpeakIsInTheEditMenuWithItsKeyAndOnTheToolbar) {
  QAction* speak = Frame().Command(command::kEditSpeak);
  ASSERT_NE(speak, nullptr);
  EXPECT_EQ(speak->text(), "발음 듣기\tF8");
  EXPECT_EQ(speak->shortcut(), QKeySequence(Qt::Key_F8));
  EXPECT_EQ(speak->shortcutContext(), Qt::ApplicationShortcut);  // also from the entry dialog
  QList<QAction*> buttons;  // the filter field comes after the last button
  for (QAction* action : Frame().ToolBar().actions()) {
    if (!action->isSeparator() && Frame().ToolBar().widgetForAction(action) != &Frame().Filter()) {
      buttons << action;
    }
  }
  EXPECT_EQ(buttons.back(), speak);
}

}  // namespace
}  // namespace wordkit
