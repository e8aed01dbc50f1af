// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review_time.h"

#include <cstdio>

namespace wordkit {
namespace {

// Days from 1970-01-01 of a date in the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

Civil CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned mp = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool AtEnd() const { return at_ == text_.size(); }
  bool Take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  std::optional<int> Digits(std::size_t count) {
    if (at_ + count > text_.size()) {
      return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const char c = text_[at_ + i];
      if (c < '0' || c > '9') {
        return std::nullopt;
      }
      value = value * 10 + (c - '0');
    }
    at_ += count;
    return value;
  }
  // Up to three digits of a fraction of a second, as milliseconds; more digits are cut off.
  std::optional<int> Fraction() {
    int value = 0;
    std::size_t digits = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      if (digits < 3) {
        value = value * 10 + (text_[at_] - '0');
      }
      ++digits;
      ++at_;
    }
    if (digits == 0) {
      return std::nullopt;
    }
    for (std::size_t i = digits; i < 3; ++i) {
      value *= 10;
    }
    return value;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<IsoMoment> ParseIsoMoment(std::string_view text) {
  Cursor cursor(text);
  IsoMoment moment;
  const std::optional<int> year = cursor.Digits(4);
  if (!year || !cursor.Take('-')) {
    return std::nullopt;
  }
  const std::optional<int> month = cursor.Digits(2);
  if (!month || !cursor.Take('-')) {
    return std::nullopt;
  }
  const std::optional<int> day = cursor.Digits(2);
  if (!day || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) {
    return std::nullopt;
  }
  moment.year = *year;
  moment.month = *month;
  moment.day = *day;
  if (cursor.Take('T') || cursor.Take(' ')) {
    const std::optional<int> hour = cursor.Digits(2);
    if (!hour || !cursor.Take(':')) {
      return std::nullopt;
    }
    const std::optional<int> minute = cursor.Digits(2);
    if (!minute || *hour > 23 || *minute > 59) {
      return std::nullopt;
    }
    moment.hour = *hour;
    moment.minute = *minute;
    if (cursor.Take(':')) {
      const std::optional<int> second = cursor.Digits(2);
      if (!second || *second > 59) {
        return std::nullopt;
      }
      moment.second = *second;
      if (cursor.Take('.') || cursor.Take(',')) {
        const std::optional<int> fraction = cursor.Fraction();
        if (!fraction) {
          return std::nullopt;
        }
        moment.millisecond = *fraction;
      }
    }
    if (cursor.Take('Z')) {
      moment.zoneMinutes = 0;
    } else {
      const bool east = cursor.Take('+');
      if (east || cursor.Take('-')) {
        const std::optional<int> hours = cursor.Digits(2);
        if (!hours) {
          return std::nullopt;
        }
        int minutes = 0;
        if (!cursor.AtEnd()) {
          cursor.Take(':');
          const std::optional<int> more = cursor.Digits(2);
          if (!more || *more > 59) {
            return std::nullopt;
          }
          minutes = *more;
        }
        if (*hours > 23) {
          return std::nullopt;
        }
        moment.zoneMinutes = (east ? 1 : -1) * (*hours * 60 + minutes);
      }
    }
  }
  if (!cursor.AtEnd()) {
    return std::nullopt;
  }
  return moment;
}

std::int64_t UtcMsOf(const IsoMoment& moment, int zoneMinutes) {
  const std::int64_t days = DaysFromCivil(moment.year, static_cast<unsigned>(moment.month),
                                          static_cast<unsigned>(moment.day));
  const std::int64_t seconds = days * 86400 + moment.hour * 3600 + moment.minute * 60 +
                               moment.second - static_cast<std::int64_t>(zoneMinutes) * 60;
  return seconds * 1000 + moment.millisecond;
}

std::string FormatIsoUtc(std::int64_t ms) {
  std::int64_t days = ms / kMsPerDay;
  std::int64_t rest = ms % kMsPerDay;
  if (rest < 0) {
    rest += kMsPerDay;
    --days;
  }
  const Civil civil = CivilFromDays(days);
  const std::int64_t seconds = rest / 1000;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ",
                static_cast<long long>(civil.year), civil.month, civil.day,
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60));
  return buffer;
}

}  // namespace wordkit
