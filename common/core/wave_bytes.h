// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace wordkit {

// A WAV file of 16-bit mono PCM samples.
std::string WaveBytes(int sampleRate, std::span<const std::int16_t> samples);

}  // namespace wordkit
