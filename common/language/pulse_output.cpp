// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/pulse_output.h"

#if WORDKIT_HAVE_PULSE
#include <pulse/simple.h>

#include "language/shared_library.h"
#endif

namespace wordkit::language {

#if WORDKIT_HAVE_PULSE
namespace {

// The library's functions that the output uses, from libpulse-simple.so.0 opened on first use.
struct PulseSimple {
  SharedLibrary library{"libpulse-simple.so.0"};
  decltype(&pa_simple_new) open = library.Find<decltype(pa_simple_new)>("pa_simple_new");
  decltype(&pa_simple_write) write = library.Find<decltype(pa_simple_write)>("pa_simple_write");
  decltype(&pa_simple_flush) flush = library.Find<decltype(pa_simple_flush)>("pa_simple_flush");
  decltype(&pa_simple_drain) drain = library.Find<decltype(pa_simple_drain)>("pa_simple_drain");
  decltype(&pa_simple_free) free = library.Find<decltype(pa_simple_free)>("pa_simple_free");
  bool Complete() const { return open && write && flush && drain && free; }
};

PulseSimple& Library() {
  static PulseSimple pulse;
  return pulse;
}

}  // namespace

struct PulseOutput::Stream {
  pa_simple* simple;
  ~Stream() { Library().free(simple); }
};

PulseOutput::PulseOutput() = default;
PulseOutput::~PulseOutput() = default;

bool PulseOutput::Open(int sampleRate) {
  if (stream_ && rate_ == sampleRate) {
    return true;
  }
  stream_.reset();
  PulseSimple& pulse = Library();
  if (!pulse.Complete()) {
    return false;
  }
  const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sampleRate), 1};
  // Room for a whole word, so that handing it over never waits, and playing starts as soon as
  // 20 ms of it are there.
  const auto bytesPerSecond = static_cast<std::uint32_t>(sampleRate) * 2;
  const pa_buffer_attr buffer{static_cast<std::uint32_t>(-1), bytesPerSecond * 10,
                              bytesPerSecond / 50, static_cast<std::uint32_t>(-1),
                              static_cast<std::uint32_t>(-1)};
  int error = 0;
  pa_simple* simple = pulse.open(nullptr, "Wordkit", PA_STREAM_PLAYBACK, nullptr, "word",
                                 &sampleFormat, nullptr, &buffer, &error);
  if (!simple) {
    return false;
  }
  stream_.reset(new Stream{simple});
  rate_ = sampleRate;
  return true;
}

bool PulseOutput::Play(std::span<const std::int16_t> samples) {
  int error = 0;
  if (!stream_ ||
      Library().write(stream_->simple, samples.data(), samples.size_bytes(), &error) < 0) {
    stream_.reset();  // opened again for the next word: the server may be back by then
    return false;
  }
  return true;
}

void PulseOutput::Flush() {
  int error = 0;
  if (stream_) {
    Library().flush(stream_->simple, &error);
  }
}

void PulseOutput::Close() {
  int error = 0;
  if (stream_) {
    Library().drain(stream_->simple, &error);  // what is left of the word, at most
    stream_.reset();
  }
}

#else  // built without libpulse: no sound device

struct PulseOutput::Stream {};
PulseOutput::PulseOutput() = default;
PulseOutput::~PulseOutput() = default;
bool PulseOutput::Open(int) {
  return false;
}
bool PulseOutput::Play(std::span<const std::int16_t>) {
  return false;
}
void PulseOutput::Flush() {}
void PulseOutput::Close() {}

#endif

}  // namespace wordkit::language
