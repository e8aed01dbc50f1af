// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace wordkit {

// Takes each piece of 16-bit mono samples as the voice makes it; false stops the speaking.
using SampleSink = std::function<bool(std::span<const std::int16_t> samples)>;

// A Japanese voice that reads kana. One thread at a time.
class SpeechVoice {
 public:
  virtual ~SpeechVoice() = default;
  // The voice's sample rate, or nothing when no Japanese voice is installed.
  virtual std::optional<int> Open() = 0;
  // Speaks the text with the opened voice; false when it could not.
  virtual bool Speak(std::u16string_view kana, const SampleSink& sink) = 0;
};

}  // namespace wordkit
