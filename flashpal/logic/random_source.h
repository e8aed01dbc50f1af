// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wordkit {

// The largest value a draw gives: draws are 15-bit, 0 to 32767.
inline constexpr int kRandomDrawMax = 0x7FFF;

// A pseudo-random generator in the manner of the C library's rand() and srand(): seeded on
// demand, otherwise running from its default start, so an unseeded run repeats its sequence.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Seed(std::uint32_t seed) = 0;
  // The next value, 0 to kRandomDrawMax.
  virtual int Draw() = 0;
};

// The generator the programs use: the linear congruential one the C standard gives as its
// example of rand(), starting as if seeded with 1.
class StandardRandomSource final : public RandomSource {
 public:
  void Seed(std::uint32_t seed) override { state_ = seed; }
  int Draw() override;

 private:
  std::uint32_t state_ = 1;
};

// The current time in milliseconds since the epoch (UTC): its whole seconds seed a random-order
// load, and grades are kept with it.
std::int64_t SystemMsNow();

}  // namespace wordkit
