// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/word_shuffle.h"

namespace wordkit {
namespace {

constexpr std::uint32_t kDrawMask = 0x7FFF;

std::uint32_t Draw15(RandomSource& random) {
  return static_cast<std::uint32_t>(random.Draw()) & kDrawMask;
}

}  // namespace

std::size_t ShufflePick(std::size_t i, RandomSource& random) {
  const auto span = static_cast<std::uint32_t>(i + 1);
  std::uint32_t r = Draw15(random);
  std::uint32_t limit = kDrawMask;
  while (limit < span && limit != 0xFFFFFFFFu) {
    r = (r << 15) | Draw15(random);
    limit = (limit << 15) | kDrawMask;
  }
  return r % span;
}

}  // namespace wordkit
