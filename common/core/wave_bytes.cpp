// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/wave_bytes.h"

namespace wordkit {
namespace {

void Put(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

}  // namespace

std::string WaveBytes(int sampleRate, std::span<const std::int16_t> samples) {
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  std::string bytes = "RIFF";
  Put(bytes, 36 + dataSize, 4);
  bytes += "WAVEfmt ";
  Put(bytes, 16, 4);    // format chunk size
  Put(bytes, 1, 2);     // PCM
  Put(bytes, 1, 2);     // mono
  Put(bytes, rate, 4);  // samples per second
  Put(bytes, rate * 2, 4);
  Put(bytes, 2, 2);   // bytes per sample frame
  Put(bytes, 16, 2);  // bits per sample
  bytes += "data";
  Put(bytes, dataSize, 4);
  for (std::int16_t sample : samples) {
    Put(bytes, static_cast<std::uint16_t>(sample), 2);
  }
  return bytes;
}

}  // namespace wordkit
