// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/speech_voice.h"

namespace wordkit::language {

// espeak-ng's Japanese voice. The library keeps one state per process: every EspeakVoice shares
// it, and the library is set up on the first Open.
class EspeakVoice : public SpeechVoice {
 public:
  std::optional<int> Open() override;
  bool Speak(std::u16string_view kana, const SampleSink& sink) override;
};

}  // namespace wordkit::language
