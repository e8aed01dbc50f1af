// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/work_area.h"

#include <gtest/gtest.h>

#include "flashpal/logic/screen_defaults.h"

namespace wordkit {
namespace {

TEST(WorkArea, QtRectanglesGiveTheEdgesJustOutside) {
  struct Case {
    QRect screen;
    ScreenEdges edges;
    ScreenPoint character;  // its default place for a 200 x 300 picture
  };
  const Case cases[] = {
      {QRect(0, 0, 1920, 1080), {0, 0, 1920, 1080}, {1720, 780}},
      {QRect(0, 0, 1280, 994), {0, 0, 1280, 994}, {1080, 694}},
      {QRect(1920, 30, 1280, 994), {1920, 30, 3200, 1024}, {3000, 724}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EdgesOfQtRect(c.screen), c.edges);
    EXPECT_EQ(DefaultCharacterPosition(EdgesOfQtRect(c.screen), {200, 300}), c.character);
  }
}

}  // namespace
}  // namespace wordkit
