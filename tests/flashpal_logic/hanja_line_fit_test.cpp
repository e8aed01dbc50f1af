// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/hanja_line_fit.h"

#include <gtest/gtest.h>

namespace wordkit {
namespace {

// Every letter as wide as its point size, every line 1.5 times as tall.
const TextMeasure kMeasure{[](int pointSize, std::u16string_view text) {
                             return static_cast<int>(text.size()) * pointSize;
                           },
                           [](int pointSize) { return pointSize * 3 / 2; }};

TEST(FitHanjaLine, ShrinksThenWrapsBetweenTheKanjiAndKeepsEveryPart) {
  const std::u16string text = u"수입 — 収 수 · 入 입";  // 14 letters
  struct Case {
    int width, height;
    FittedHanjaLine fitted;
  };
  const Case cases[] = {
      {200, 20, {11, {text}}},                         // fits as it is
      {100, 20, {7, {text}}},                          // smaller
      {60, 40, {9, {u"수입 —", u"収 수", u"入 입"}}},  // broken between the parts
      {60, 20, {7, {u"수입 — 収 수", u"入 입"}}},      // smaller still, to fit the height
  };
  for (const Case& c : cases) {
    const FittedHanjaLine fitted = FitHanjaLine(text, c.width, c.height, 11, 6, kMeasure);
    EXPECT_EQ(fitted.pointSize, c.fitted.pointSize) << c.width;
    EXPECT_EQ(fitted.lines, c.fitted.lines) << c.width;
  }
  // Too little room even at the smallest size: still every part, on lines of their own.
  const FittedHanjaLine squeezed = FitHanjaLine(text, 30, 5, 11, 6, kMeasure);
  EXPECT_EQ(squeezed.pointSize, 6);
  EXPECT_FALSE(squeezed.fits);
  EXPECT_EQ(squeezed.lines, (std::vector<std::u16string>{u"수입 —", u"収 수", u"入 입"}));
  EXPECT_TRUE(FitHanjaLine(u"", 100, 20, 11, 6, kMeasure).lines.empty());
}

}  // namespace
}  // namespace wordkit
