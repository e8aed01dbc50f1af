// SPDX-License-Identifier: GPL-3.0-or-later
// The bubble's line of Sino-Korean readings: off, the bubble is drawn exactly as without it;
// on, the readings come on a line of their own under the meaning, inside our bubble picture, made
// smaller or wrapped where a word has many kanji.
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

#include "flashpal/bubble_window.h"
#include "language/hanja_table.h"
#include "tests/flashpal/bubble_fixture.h"

namespace wordkit {
namespace {

using test_support::BubbleFixture;

QImage Render(CTalk& bubble) {
  return bubble.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool Dark(QRgb pixel) {
  return qAlpha(pixel) == 255 && qGray(pixel) < 128;
}

// Dark pixels in `image` that are not dark in `before`, in rows top to bottom.
bool NewInkIn(const QImage& image, const QImage& before, int top, int bottom) {
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Dark(image.pixel(x, y)) && !Dark(before.pixel(x, y))) {
        return true;
      }
    }
  }
  return false;
}

class BubbleHanjaTest : public BubbleFixture {
 protected:
  BubbleHanjaTest() {
    // Our bubble with its outline, on white rather than the see-through green, so that every
    // pixel of a picture grabbed is drawn.
    QImage picture = ours_.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, y) == qRgb(0, 255, 0)) {
          picture.setPixel(x, y, qRgb(255, 255, 255));
        }
      }
    }
    WritePicture(QStringLiteral("talk.png"), picture);
    WritePicture(QStringLiteral("backpic.png"), QSize(200, 250));
  }
  QImage Draw(std::u16string note, int level, const HanjaReadings* hanja, int showHanja) {
    WriteNote(std::move(note));
    profile_.Set("Talk", "Level", level);
    settings_.showHanja = showHanja;
    hanja_ = hanja;
    return Render(*MakeBubble());
  }

  const QImage ours_{QStringLiteral(WORDKIT_ASSETS "/talk.png")};
  language::HanjaTable table_;
};

TEST_F(BubbleHanjaTest, OffTheBubbleIsDrawnAsWithoutTheReadings) {
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    const QImage without = Draw(u"図書館;としょかん;도서관, 서고;1", level, nullptr, 0);
    EXPECT_EQ(Draw(u"図書館;としょかん;도서관, 서고;1", level, &table_, 0), without);
    EXPECT_EQ(Draw(u"図書館;としょかん;도서관, 서고;1", level, nullptr, 1), without);
  }
  // A word without kanji has no line to show.
  EXPECT_EQ(Draw(u"ありがとう;ありがとう;고맙습니다;1", 2, &table_, 1),
            Draw(u"ありがとう;ありがとう;고맙습니다;1", 2, &table_, 0));
}

TEST_F(BubbleHanjaTest, OnTheReadingsComeUnderTheMeaningInsideThePicture) {
  ASSERT_EQ(ours_.size(), QSize(360, 160));
  const QRgb cream = ours_.pixel(150, 80);
  // A long word's line shrinks, and the longest wraps, rather than run out of the picture.
  for (const char16_t* note :
       {u"図書館;としょかん;도서관, 서고;1", u"自動販売機;じどうはんばいき;자동판매기;1",
        u"収入;しゅうにゅう;수입;1", u"独立行政法人;どくりつぎょうせいほうじん;;1",
        u"国際連合安全保障理事会;;;1"}) {
    SCOPED_TRACE(QString::fromUtf16(note).toStdString());
    const QImage off = Draw(note, 2, &table_, 0);
    const QImage on = Draw(note, 2, &table_, 1);
    EXPECT_EQ(on.size(), off.size());  // the picture keeps its size
    // Above the line nothing changes (but for the smoothing of its tallest Hangul, a row up).
    EXPECT_EQ(on.copy(0, 0, on.width(), 136), off.copy(0, 0, off.width(), 136));
    EXPECT_TRUE(NewInkIn(on, off, 137, 160));
    int rightmost = 0;
    for (int y = 137; y < on.height(); ++y) {
      for (int x = 0; x < on.width(); ++x) {
        if (!Dark(on.pixel(x, y)) || Dark(off.pixel(x, y))) {
          continue;
        }
        rightmost = std::max(rightmost, x);
        if (ours_.pixel(x, y) != cream) {
          FAIL() << "the readings leave the bubble at " << x << ", " << y;
        }
      }
    }
    EXPECT_GT(rightmost, 40);  // drawn, not shrunk to nothing
  }
}

}  // namespace
}  // namespace wordkit
