// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wordkit {

inline constexpr std::int64_t kMsPerDay = 24 * 60 * 60 * 1000;

// A moment as ISO 8601 writes it: a date (YYYY-MM-DD), optionally 'T' (or a blank) and a time
// (HH:MM, HH:MM:SS or HH:MM:SS.fff, fractions to the millisecond), optionally a zone: 'Z',
// +HH:MM, +HHMM or +HH (or '-'). Without a zone the moment is in local time.
struct IsoMoment {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  std::optional<int> zoneMinutes;  // east of UTC; nothing for local time
};

// Nothing for a text that is no such moment or names a day or time that does not exist.
std::optional<IsoMoment> ParseIsoMoment(std::string_view text);

// The moment's milliseconds since 1970-01-01T00:00:00Z, taking its fields as UTC shifted by
// `zoneMinutes` (the moment's own zone, or what the caller found for local time).
std::int64_t UtcMsOf(const IsoMoment& moment, int zoneMinutes);

// "YYYY-MM-DDTHH:MM:SSZ", the milliseconds left out.
std::string FormatIsoUtc(std::int64_t ms);

}  // namespace wordkit
