// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace wordkit {

// The desktop's sound device, taking 16-bit mono samples. One thread at a time.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Makes ready to play at that rate; false when there is no sound device to reach.
  virtual bool Open(int sampleRate) = 0;
  // Hands the samples to the device, which plays them after what it has; false on a failure.
  virtual bool Play(std::span<const std::int16_t> samples) = 0;
  // Drops what the device has not played yet.
  virtual void Flush() = 0;
  // Lets the device go once what it has is played: nothing of ours keeps it awake. The next
  // Open makes it ready again.
  virtual void Close() = 0;
};

}  // namespace wordkit
