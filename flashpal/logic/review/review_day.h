// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wordkit {

// The hour of local time at which a learner's day turns: a late evening still counts as the
// day before.
inline constexpr int kDayTurnsAtHour = 4;

// The start (in ms since the epoch) of the learner's day that holds `ms`: the last 04:00 local
// time at or before it, clock changes included.
std::int64_t LocalReviewDayStart(std::int64_t ms);

// The same for a clock kept in UTC, for tests and for machines that agree on nothing else.
std::int64_t UtcReviewDayStart(std::int64_t ms);

}  // namespace wordkit
