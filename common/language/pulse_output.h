// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "seams/sound_output.h"

namespace wordkit::language {

// The desktop's sound server (PulseAudio, or PipeWire's PulseAudio service) through
// libpulse-simple, opened on first use.
class PulseOutput : public SoundOutput {
 public:
  PulseOutput();
  ~PulseOutput() override;
  bool Open(int sampleRate) override;
  bool Play(std::span<const std::int16_t> samples) override;
  void Flush() override;
  void Close() override;

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
  int rate_ = 0;
};

}  // namespace wordkit::language
