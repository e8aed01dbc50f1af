// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "seams/speech_voice.h"

namespace wordkit::test_support {

// A voice for tests, strict: it has the rate it is given (none: no voice installed) and speaks
// every text as the same samples, recording the texts. Speaking without a voice fails the test.
class ScriptedVoice : public SpeechVoice {
 public:
  ScriptedVoice(std::optional<int> rate, std::vector<std::int16_t> samples)
      : rate_(rate), samples_(std::move(samples)) {}

  std::optional<int> Open() override { return rate_; }
  bool Speak(std::u16string_view kana, const SampleSink& sink) override {
    if (!rate_) {
      ADD_FAILURE() << "spoken without a voice";
      return false;
    }
    {
      std::lock_guard hold(lock_);
      spoken_.emplace_back(kana);
    }
    sink(samples_);
    return true;
  }
  std::vector<std::u16string> Spoken() const {
    std::lock_guard hold(lock_);
    return spoken_;
  }

 private:
  const std::optional<int> rate_;
  const std::vector<std::int16_t> samples_;
  mutable std::mutex lock_;
  std::vector<std::u16string> spoken_;
};

}  // namespace wordkit::test_support
