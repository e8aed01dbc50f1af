// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/espeak_voice.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "core/utf.h"

#if WORDKIT_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>

#include "language/shared_library.h"
#endif

namespace wordkit::language {

#if WORDKIT_HAVE_ESPEAK
namespace {

std::mutex& LibraryLock() {
  static std::mutex lock;
  return lock;
}

// Samples come in pieces this long, so that the first piece comes early.
constexpr int kPieceMilliseconds = 20;

int HandPiece(short* samples, int count, espeak_EVENT* events) {
  const auto* sink = static_cast<const SampleSink*>(events ? events->user_data : nullptr);
  if (!samples || count <= 0 || !sink) {
    return 0;
  }
  return (*sink)(std::span<const std::int16_t>(samples, static_cast<std::size_t>(count))) ? 0 : 1;
}

// The library's functions that the voice uses, from libespeak-ng.so.1 opened on first use.
struct Espeak {
  SharedLibrary library{"libespeak-ng.so.1"};
  decltype(&espeak_Initialize) initialize =
      library.Find<decltype(espeak_Initialize)>("espeak_Initialize");
  decltype(&espeak_SetVoiceByName) setVoiceByName =
      library.Find<decltype(espeak_SetVoiceByName)>("espeak_SetVoiceByName");
  decltype(&espeak_SetSynthCallback) setSynthCallback =
      library.Find<decltype(espeak_SetSynthCallback)>("espeak_SetSynthCallback");
  decltype(&espeak_Synth) synth = library.Find<decltype(espeak_Synth)>("espeak_Synth");
  bool Complete() const { return initialize && setVoiceByName && setSynthCallback && synth; }
};

Espeak& Library() {
  static Espeak espeak;
  return espeak;
}

std::optional<int> OpenLibrary() {
  Espeak& espeak = Library();
  if (!espeak.Complete()) {
    return std::nullopt;
  }
  // WORDKIT_ESPEAK_DATA names another espeak-ng-data folder than the system's. Without
  // DONT_EXIT the library ends the process when its data is missing.
  const char* data = std::getenv("WORDKIT_ESPEAK_DATA");
  int rate = espeak.initialize(AUDIO_OUTPUT_SYNCHRONOUS, kPieceMilliseconds, data,
                               espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0 || espeak.setVoiceByName("ja") != EE_OK) {
    return std::nullopt;
  }
  espeak.setSynthCallback(HandPiece);
  return rate;
}

}  // namespace

std::optional<int> EspeakVoice::Open() {
  std::lock_guard hold(LibraryLock());
  static const std::optional<int> rate = OpenLibrary();
  return rate;
}

bool EspeakVoice::Speak(std::u16string_view kana, const SampleSink& sink) {
  if (!Open()) {
    return false;
  }
  std::lock_guard hold(LibraryLock());
  std::string text = ToUtf8(kana);
  void* user = const_cast<SampleSink*>(&sink);
  // Synchronous output: the call returns when the whole text is spoken into the sink.
  return Library().synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, user) == EE_OK;
}

#else  // built without espeak-ng: no voice

std::optional<int> EspeakVoice::Open() {
  return std::nullopt;
}

bool EspeakVoice::Speak(std::u16string_view, const SampleSink&) {
  return false;
}

#endif

}  // namespace wordkit::language
