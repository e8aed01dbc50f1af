// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBitmap>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/dictionary_address.h"
#include "flashpal/bubble_fonts.h"
#include "flashpal/bubble_window.h"
#include "seams/prompts.h"
#include "tests/flashpal/bubble_fixture.h"
#include "tests/support/bubble_profile_reads.h"
#include "tests/support/qt_test_support.h"

namespace wordkit {
namespace {

using test_support::BubbleFixture;
using test_support::NoteBytes;
using test_support::ProfileRead;
using test_support::ProfileWrite;
using PromptKind = test_support::PromptEvent::Kind;

QTimer& WordTimer(CTalk& bubble) {
  auto* timer = bubble.findChild<QTimer*>(QStringLiteral("wordTimer"));
  EXPECT_NE(timer, nullptr);
  return *timer;
}

// One expiry of the word timer, delivered as the event loop delivers it.
void FireWordTimer(CTalk& bubble) {
  QTimer& timer = WordTimer(bubble);
  QTimerEvent expiry(timer.timerId());
  QCoreApplication::sendEvent(&timer, &expiry);
}

// The bubble as it paints itself, see-through pixels transparent.
QImage Render(CTalk& bubble) {
  return bubble.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Dark, opaque pixels: the strokes of the black texts on a white picture.
bool InkIn(const QImage& image, int top, int bottom, int left = 0, int right = -1) {
  if (right < 0) {
    right = image.width();
  }
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qAlpha(pixel) == 255 && qGray(pixel) < 128) {
        return true;
      }
    }
  }
  return false;
}

// How many pixel rows of a band hold ink.
int InkHeight(const QImage& image, int top, int bottom) {
  int first = -1;
  int last = -1;
  for (int y = top; y < bottom; ++y) {
    if (InkIn(image, y, y + 1)) {
      first = first < 0 ? y : first;
      last = y;
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

class BubbleWindowTest : public BubbleFixture {
 protected:
  BubbleWindowTest() {
    WritePicture(QStringLiteral("talk.png"), QSize(300, 150));
    WritePicture(QStringLiteral("backpic.png"), QSize(200, 250));
    WriteNote(u"一;いち;하나;1\r\n二;に;둘;1\r\n三;さん;셋;1\r\n");
  }
};

TEST_F(BubbleWindowTest, CreationReadsTheProfileInOrderAndStandsBesideTheCharacter) {
  auto bubble = MakeBubble();

  std::vector<ProfileRead> expected = test_support::BubbleCreationReads();
  expected.push_back({"Talk", "Dic_count_memory"});
  expected.push_back({"Talk", "Dic_count"});
  EXPECT_EQ(profile_.Reads(), expected);
  // Right edge on the character's left edge, top edges level.
  EXPECT_EQ(bubble->geometry(), QRect(780, 734, 300, 150));
  EXPECT_EQ(settings_.bubbleRect, (WindowRect{0, 0, 300, 150}));
  EXPECT_EQ(settings_.characterSize, (PixelSize{200, 250}));
  EXPECT_EQ(settings_.alpha, 192);
  EXPECT_EQ(settings_.level, 2);
  EXPECT_EQ(settings_.intervalMs, 30000);
  EXPECT_EQ(settings_.bubbleHidden, 1);  // showing the bubble writes 0 right after
  EXPECT_EQ(bubble->Deck().Words(), (std::vector<std::u16string>{u"一", u"二", u"三"}));
  EXPECT_EQ(bubble->Deck().NotePath(), u"notebook.note");
  EXPECT_TRUE(WordTimer(*bubble).isActive());
  EXPECT_EQ(WordTimer(*bubble).interval(), 30000);
  EXPECT_FALSE(bubble->isVisible());
  EXPECT_EQ(bubble->parentWidget(), &character_);
  EXPECT_TRUE(bubble->isWindow());
  const Qt::WindowFlags flags = bubble->windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTransparentForInput));
  EXPECT_TRUE(bubble->testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_TRUE(prompts_.Events().empty());
  EXPECT_TRUE(quits_.empty());
  EXPECT_EQ(profile_.Writes(), (std::vector<ProfileWrite>{{"Talk", "Dic_count_memory", 0}}));
}

TEST_F(BubbleWindowTest, PlaceFromTheProfileOrBesideTheCharacter) {
  struct Case {
    const char* name;
    bool characterPicture;
    std::optional<QPoint> stored;
    QPoint expected;
    PixelSize characterSize;
  };
  const Case cases[] = {
      {"empty profile", true, std::nullopt, {780, 734}, {200, 250}},
      {"stored place", true, QPoint(12, 40), {12, 40}, {200, 250}},
      {"stored place partly above the screen comes in", true, QPoint(12, -40), {12, 0}, {200, 250}},
      {"no character picture counts as 0 by 0", false, std::nullopt, {980, 984}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(folder_.filePath(QStringLiteral("backpic.png")));
    if (c.characterPicture) {
      WritePicture(QStringLiteral("backpic.png"), QSize(200, 250));
    }
    profile_ = {};
    settings_.characterPlace = {1080, 734};  // in its default place
    if (c.stored) {
      profile_.Set("Talk", "Pos_X", c.stored->x());
      profile_.Set("Talk", "Pos_Y", c.stored->y());
    }
    auto bubble = MakeBubble();
    EXPECT_EQ(bubble->geometry(), QRect(c.expected, QSize(300, 150)));
    EXPECT_EQ(settings_.characterSize, c.characterSize);
    EXPECT_TRUE(prompts_.Events().empty());
  }
}

TEST_F(BubbleWindowTest, MissingBubblePictureAsksToQuitWithOneAndCreationGoesOn) {
  QFile::remove(folder_.filePath(QStringLiteral("talk.png")));
  auto bubble = MakeBubble();

  EXPECT_EQ(prompts_.Messages(),
            (std::vector<std::u16string>{
                u"말풍선 그림 로드 실패\ntalk.png 파일을 실행파일과 같은곳에\n넣어주세요"}));
  EXPECT_EQ(quits_, (std::vector<int>{1}));
  EXPECT_EQ(settings_.bubbleRect, (WindowRect{0, 0, 0, 0}));
  EXPECT_EQ(bubble->Deck().Size(), 3u);
  EXPECT_TRUE(WordTimer(*bubble).isActive());
}

TEST_F(BubbleWindowTest, NoteFailuresAskToQuitWithTheDecksCodes) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
    PromptKind prompt;
    int code;
  };
  const Case cases[] = {
      {"missing note file", std::nullopt, PromptKind::FileError, 0},
      {"empty note file", std::string(), PromptKind::Message, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes_ = {};
    notes_.ExpectNoWrites();
    if (c.bytes) {
      notes_.Put(u"notebook.note", *c.bytes);
    }
    prompts_.Forget();
    quits_.clear();
    auto bubble = MakeBubble();
    EXPECT_EQ(prompts_.Kinds(), (std::vector<PromptKind>{c.prompt}));
    EXPECT_EQ(quits_, (std::vector<int>{c.code}));
    EXPECT_TRUE(bubble->Deck().Words().empty());
  }
}

TEST_F(BubbleWindowTest, EveryCreationReadsTheProfileAgainAndStartsANewDeck) {
  auto first = MakeBubble();
  first->Deck().Next();
  first->Deck().SetNotePath(u"other.note");
  first.reset();

  profile_.Set("Talk", "Level", 0);
  profile_.Set("Talk", "Time", 5000);
  profile_.Set("Talk", "Alpha", 100);
  auto second = MakeBubble();
  EXPECT_EQ(second->Deck().Position(), 0u);
  EXPECT_EQ(second->Deck().NotePath(), u"notebook.note");
  EXPECT_EQ(settings_.level, 0);
  EXPECT_EQ(settings_.alpha, 100);
  EXPECT_EQ(WordTimer(*second).interval(), 5000);
}

TEST_F(BubbleWindowTest, TextsOfEachLevelAtTheirPlaces) {
  // Bands from each text's top-left corner down to the next text: reading 14 pt at y 30, word
  // 38 pt at y 55, meaning 14 pt at y 115; nothing left of x 10 or above y 30.
  struct Case {
    const char* name;
    int level;
    std::u16string note;
    bool reading, word, meaning;
  };
  const Case cases[] = {
      {"level 0: the word only", 0, u"勉強;べんきょう;공부;1\n", false, true, false},
      {"level 1: reading and word", 1, u"勉強;べんきょう;공부;1\n", true, true, false},
      {"level 2: all three", 2, u"勉強;べんきょう;공부;1\n", true, true, true},
      {"level 3 acts as level 1", 3, u"勉強;べんきょう;공부;1\n", true, true, false},
      {"empty reading draws nothing above", 1, u"勉強;;공부;1\n", false, true, false},
      {"empty note: only the picture", 2, u"", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePicture(QStringLiteral("talk.png"), QSize(300, 160));
    notes_.Put(u"notebook.note", NoteBytes(c.note));
    profile_.Set("Talk", "Level", c.level);
    auto bubble = MakeBubble();
    const QImage image = Render(*bubble);
    EXPECT_EQ(InkIn(image, 30, 53, 10), c.reading);
    EXPECT_EQ(InkIn(image, 55, 113, 10), c.word);
    EXPECT_EQ(InkIn(image, 115, 160, 10), c.meaning);
    if (c.word) {  // 38 pt against 14 pt
      EXPECT_GT(InkHeight(image, 55, 113), 35);
    }
    if (c.reading) {
      EXPECT_LT(InkHeight(image, 30, 53), 22);
    }
    EXPECT_FALSE(InkIn(image, 0, 30));
    EXPECT_FALSE(InkIn(image, 0, 160, 0, 10));
    // The picture itself stays where no text is.
    EXPECT_EQ(image.pixel(290, 5), qRgb(255, 255, 255));
  }
}

TEST_F(BubbleWindowTest, OurBubblePictureHoldsTheThreeTextsOfATypicalWord) {
  const QImage ours(QStringLiteral(WORDKIT_ASSETS "/talk.png"));
  ASSERT_EQ(ours.size(), QSize(360, 160));
  const QRgb cream = ours.pixel(150, 80);
  for (const char16_t* note :
       {u"勉強;べんきょう;공부, 학습;1", u"図書館;としょかん;도서관, 서고;1",
        u"自動販売機;じどうはんばいき;자동판매기;1", u"ありがとう;ありがとう;고맙습니다;1"}) {
    SCOPED_TRACE(QString::fromUtf16(note).toStdString());
    WritePicture(QStringLiteral("talk.png"), ours.size());
    WriteNote(note);
    auto bubble = MakeBubble();
    const QImage image = Render(*bubble);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (InkIn(image, y, y + 1, x, x + 1) && ours.pixel(x, y) != cream) {
          FAIL() << "text at " << x << ", " << y << " leaves the bubble";
        }
      }
    }
  }
}

TEST(BubbleFont, WritesHangulKanaAndKanjiWithoutFallingBack) {
  const QFontMetrics metrics(BubbleFont(14));
  for (char32_t letter : {U'공', U'べ', U'ア', U'勉'}) {
    EXPECT_TRUE(metrics.inFontUcs4(static_cast<uint>(letter)))
        << BubbleFontFamily().toStdString() << " lacks U+" << std::hex
        << static_cast<unsigned>(letter);
  }
}

TEST_F(BubbleWindowTest, ALongMeaningRunsOnOneLineAndIsCutByTheWindow) {
  WritePicture(QStringLiteral("talk.png"), QSize(300, 160));
  WriteNote(u"字;じ;" + std::u16string(60, u'뜻') + u";1\n");
  auto bubble = MakeBubble();
  const QImage image = Render(*bubble);
  EXPECT_TRUE(InkIn(image, 115, 145, 290));  // up to the right edge
  EXPECT_FALSE(InkIn(image, 145, 160));      // not wrapped onto a second line
}

TEST_F(BubbleWindowTest, PureGreenIsSeeThroughAndOutsideTheWindowShape) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 20; ++x) {
      picture.setPixel(x, y, qRgb(0, 255, 0));
    }
  }
  picture.setPixel(30, 10, qRgb(0, 254, 0));  // nearly green is an ordinary colour
  WritePicture(QStringLiteral("talk.png"), picture);
  WriteNote(u"");  // only the byte-order mark: the bubble shows only its picture
  auto bubble = MakeBubble();

  const QRegion shape = bubble->mask();
  EXPECT_FALSE(shape.contains(QPoint(0, 0)));
  EXPECT_FALSE(shape.contains(QPoint(19, 29)));
  EXPECT_TRUE(shape.contains(QPoint(20, 0)));
  EXPECT_TRUE(shape.contains(QPoint(30, 10)));
  EXPECT_TRUE(shape.contains(QPoint(39, 29)));
  const QImage image = Render(*bubble);
  EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
  EXPECT_EQ(image.pixel(25, 5), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(30, 10), qRgb(0, 254, 0));
}

TEST_F(BubbleWindowTest, OpacityIsTheLowEightBitsOfAlpha) {
  struct Case {
    int alpha;
    int applied;
  };
  const Case cases[] = {{192, 192}, {0, 0}, {255, 255}, {300, 44}, {-1, 255}, {256, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    profile_.Set("Talk", "Alpha", c.alpha);
    auto bubble = MakeBubble();
    EXPECT_NEAR(bubble->windowOpacity(), c.applied / 255.0, 0.002);
    EXPECT_EQ(settings_.alpha, c.alpha);  // kept as stored
  }
}

TEST_F(BubbleWindowTest, LayeredAttributesFollowAChangedAlpha) {
  auto bubble = MakeBubble();
  settings_.alpha = 300;
  bubble->ApplyLayeredAttributes();
  EXPECT_NEAR(bubble->windowOpacity(), 44 / 255.0, 0.002);
}

// Never faster than the interval dialog allows, one second, however short a hand-edited value.
TEST_F(BubbleWindowTest, TimerRunsAtTheIntervalButNeverFasterThanASecond) {
  struct Case {
    int storedTime;
    int interval;
  };
  const Case cases[] = {{5000, 5000}, {1500, 1500}, {1000, 1000}, {999, 1000},
                        {1, 1000},    {0, 1000},    {-3, 1000},   {INT32_MIN, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedTime);
    profile_.Set("Talk", "Time", c.storedTime);
    auto bubble = MakeBubble();
    EXPECT_TRUE(WordTimer(*bubble).isActive());
    EXPECT_EQ(WordTimer(*bubble).interval(), c.interval);
    EXPECT_EQ(settings_.intervalMs, c.storedTime);  // what the user wrote stays
    EXPECT_EQ(profile_.Stored("Talk", "Time"), c.storedTime);
  }
}

TEST_F(BubbleWindowTest, RestartTimerTakesTheNewInterval) {
  auto bubble = MakeBubble();
  settings_.intervalMs = 7000;
  bubble->RestartTimer();
  EXPECT_TRUE(WordTimer(*bubble).isActive());
  EXPECT_EQ(WordTimer(*bubble).interval(), 7000);
  settings_.intervalMs = 0;
  bubble->RestartTimer();
  EXPECT_EQ(WordTimer(*bubble).interval(), 1000);
}

TEST_F(BubbleWindowTest, MoveToKeepsThePictureSize) {
  auto bubble = MakeBubble();
  bubble->MoveTo(-5, 17);
  EXPECT_EQ(bubble->geometry(), QRect(-5, 17, 300, 150));
}

// Counts the paints a window receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
    }
    return false;
  }
};

TEST_F(BubbleWindowTest, TimerStepRepaintsWritesTheCounterLooksUpAndMovesInThatOrder) {
  struct Case {
    const char* name;
    int dictionaryOpen, webFind, randomPlace;
    bool looksUp;
    std::optional<QPoint> moveTo;
  };
  // Random draws 500 and 300 give x 500 mod (1280 - 300), y 300 mod (984 - 150).
  const Case cases[] = {
      {"plain step", 0, 0, 0, false, std::nullopt},
      {"following with the dictionary open", 1, 1, 0, true, std::nullopt},
      {"following with the dictionary closed", 0, 1, 0, false, std::nullopt},
      {"follow mode 2 does nothing", 1, 2, 0, false, std::nullopt},
      {"random place", 0, 0, 1, false, QPoint(500, 300)},
      {"look-up before the move", 1, 1, 1, true, QPoint(500, 300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile_ = {};
    profile_.Set("Talk", "Talk_Posiont_Random", c.randomPlace);
    random_ = test_support::ScriptedRandom({500, 300});
    lookUps_.clear();
    auto bubble = MakeBubble();
    settings_.dictionaryOpen = c.dictionaryOpen;
    settings_.webFind = c.webFind;
    bubble->show();
    ASSERT_TRUE(test_support::WaitUntil([&] { return bubble->isVisible(); }));
    QCoreApplication::processEvents();
    PaintCounter counter;
    bubble->installEventFilter(&counter);
    profile_.ForgetWrites();

    // What the look-up sees of the step so far.
    std::vector<ProfileWrite> writesAtLookUp;
    QPoint placeAtLookUp;
    whileLookingUp_ = [&] {
      writesAtLookUp = profile_.Writes();
      placeAtLookUp = bubble->pos();
    };
    const QPoint start = bubble->pos();
    FireWordTimer(*bubble);

    EXPECT_EQ(bubble->Deck().Current()->word, u"二");
    std::vector<ProfileWrite> writes{{"Talk", "Dic_count", 1}};
    if (c.moveTo) {
      writes.push_back({"Talk", "Pos_X", c.moveTo->x()});
      writes.push_back({"Talk", "Pos_Y", c.moveTo->y()});
    }
    EXPECT_EQ(profile_.Writes(), writes);
    if (c.looksUp) {
      EXPECT_EQ(
          lookUps_,
          (std::vector<std::string>{DictionaryLookupAddress("http://dictionary.test", u"二")}));
      // The counter is written before the look-up, the bubble moves after it.
      ASSERT_FALSE(writesAtLookUp.empty());
      EXPECT_EQ(writesAtLookUp.front(), (ProfileWrite{"Talk", "Dic_count", 1}));
      EXPECT_EQ(placeAtLookUp, start);
    } else {
      EXPECT_TRUE(lookUps_.empty());
    }
    EXPECT_EQ(bubble->pos(), c.moveTo.value_or(start));
    EXPECT_EQ(bubble->size(), QSize(300, 150));
    EXPECT_TRUE(test_support::WaitUntil([&] { return counter.paints > 0; }));
    bubble->removeEventFilter(&counter);
  }
}

}  // namespace
}  // namespace wordkit
