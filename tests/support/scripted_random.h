// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "flashpal/logic/random_source.h"

namespace wordkit::test_support {

// Hands out the given draws in order, then a fixed value; remembers seeds and counts draws.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<int> draws = {}, int afterwards = 0)
      : afterwards_(afterwards) {
    for (std::size_t i = 0; i < draws.size(); ++i) {
      at_[i] = draws[i];
    }
  }
  // The draw with the given index (counting from 0) gives the value.
  void SetDraw(std::size_t index, int value) { at_[index] = value; }

  void Seed(std::uint32_t seed) override { seeds_.push_back(seed); }
  int Draw() override {
    auto found = at_.find(drawn_++);
    return found == at_.end() ? afterwards_ : found->second;
  }

  const std::vector<std::uint32_t>& Seeds() const { return seeds_; }
  std::size_t DrawCount() const { return drawn_; }

 private:
  std::map<std::size_t, int> at_;
  int afterwards_ = 0;
  std::size_t drawn_ = 0;
  std::vector<std::uint32_t> seeds_;
};

}  // namespace wordkit::test_support
