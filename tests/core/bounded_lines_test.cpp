// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/bounded_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wordkit {
namespace {

// Feeds the pieces in turn to a splitter that keeps lines of at most 4 bytes; "!" stands for
// the one report of each overlong line.
std::vector<std::string> Split(const std::vector<std::string>& pieces) {
  std::vector<std::string> heard;
  BoundedLines lines(
      4, [&](std::string_view line) { heard.emplace_back(line); },
      [&] { heard.emplace_back("!"); });
  for (const std::string& piece : pieces) {
    lines.Feed(piece);
  }
  return heard;
}

TEST(BoundedLines, LinesAcrossPiecesAndOverlongLinesDroppedWithOneReport) {
  struct Case {
    std::vector<std::string> pieces;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {{"ab\ncd\n"}, {"ab", "cd"}},
      {{"a", "b", "\n", "cd", "\ne"}, {"ab", "cd"}},  // "e" waits for its end
      {{"\n\n"}, {"", ""}},
      {{"abcd\n"}, {"abcd"}},                               // at the bound
      {{"abcde\nok\n"}, {"!", "ok"}},                       // one past it
      {{"ab", "cd", "e", "fgh", "ij\nok\n"}, {"!", "ok"}},  // long in pieces: told once
      {{"abcdefgh"}, {"!"}},                                // told before its end is seen
      {{"abcde\nfghij\n"}, {"!", "!"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Split(c.pieces), c.heard) << c.pieces.front();
  }
}

// An endless line keeps no more than the bound while it arrives.
TEST(BoundedLines, AnEndlessLineKeepsNothing) {
  int overlong = 0;
  BoundedLines lines(
      1 << 10, [](std::string_view) { FAIL() << "no line ended"; }, [&] { ++overlong; });
  const std::string piece(1 << 16, 'x');
  for (int i = 0; i < 256; ++i) {
    lines.Feed(piece);
    ASSERT_LE(lines.Pending(), 1u << 10);
  }
  EXPECT_EQ(overlong, 1);
}

}  // namespace
}  // namespace wordkit
