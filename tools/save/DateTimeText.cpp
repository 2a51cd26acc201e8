/*
 * Converts between a tick count and ISO text, with whole days as the middle step. Going out, the
 * ticks are split into days and a rest, and the days go through the civil calendar. Coming in, a
 * cursor moves over the text from left to right, and the fields are checked against the calendar
 * before they become days and ticks. Both ways shift by kUnixEpochDay, since ticks count from
 * 0001-01-01 and the calendar helpers from 1970-01-01.
 */
#include "tools/save/DateTimeText.h"

#include <cstdio>

namespace Vellmora::savetool {

namespace {

// Days from 0001-01-01 to 1970-01-01, where the civil-date algorithms below count from.
constexpr std::int64_t kUnixEpochDay = 719'162;

// Proleptic Gregorian calendar, days counted from 1970-01-01 (H. Hinnant's
// days_from_civil and civil_from_days).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // The year starts in March here, so that a leap day falls at its end; January and February
  // belong to the year before. 1970-01-01 is taken as year 1969, era 4, yoe 369, doy 306, doe
  // 135080, and 4 * 146097 + 135080 - 719468 gives 0.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146'097 + doe - 719'468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, std::int64_t& m, std::int64_t& d) {
  z += 719'468;
  const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const std::int64_t doe = z - era * 146'097;
  // Takes out the leap days before dividing by 365. Day 1460 of an era is the 29 February that
  // ends its fourth year: (1460 - 1) / 365 is 3, where a plain division would give 4.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

bool LeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

std::int64_t DaysInMonth(std::int64_t y, std::int64_t m) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

// Exactly `count` digits at `at`, moving past them.
bool Digits(std::string_view text, std::size_t& at, std::size_t count, std::int64_t& out) {
  // The cursor moves only on success; out may hold a partial number after a failure.
  if (text.size() < at + count) return false;
  out = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  at += count;
  return true;
}

bool Literal(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

std::string DateTimeText::Iso(const NrbfDateTime& time) {
  const std::int64_t days = time.ticks / kTicksPerDay;
  std::int64_t rest = time.ticks % kTicksPerDay;
  std::int64_t y = 0, m = 0, d = 0;
  CivilFromDays(days - kUnixEpochDay, y, m, d);
  const std::int64_t fraction = rest % kTicksPerSecond;
  rest /= kTicksPerSecond;
  char text[40];
  // The fraction is padded to seven digits: 5 ticks past the second print as .0000005.
  std::snprintf(text, sizeof(text), "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%07lld%s",
                static_cast<long long>(y), static_cast<long long>(m), static_cast<long long>(d),
                static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                static_cast<long long>(rest % 60), static_cast<long long>(fraction),
                time.kind == NrbfDateTime::Kind::Utc ? "Z" : "");
  return text;
}

NrbfResult<std::int64_t> DateTimeText::ParseIso(std::string_view text) {
  std::size_t at = 0;
  std::int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  const bool shaped = Digits(text, at, 4, y) && Literal(text, at, '-') && Digits(text, at, 2, mo) &&
                      Literal(text, at, '-') && Digits(text, at, 2, d) && Literal(text, at, 'T') &&
                      Digits(text, at, 2, h) && Literal(text, at, ':') && Digits(text, at, 2, mi) &&
                      Literal(text, at, ':') && Digits(text, at, 2, s);
  if (!shaped) {
    return NrbfResult<std::int64_t>::Failure(
        "\"" + std::string(text) + "\" is not a date-time of the form YYYY-MM-DDTHH:MM:SS[.fffffff][Z]");
  }
  std::int64_t fraction = 0;
  if (Literal(text, at, '.')) {
    std::size_t digits = 0;
    // Stops after seven digits, the seventh being single ticks; an eighth is reported below as
    // unexpected text. ".678" reads as 678 and is scaled by four zeros to 6780000 ticks.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 7) {
      fraction = fraction * 10 + (text[at++] - '0');
      ++digits;
    }
    if (digits == 0) return NrbfResult<std::int64_t>::Failure("no digits after the decimal point");
    for (; digits < 7; ++digits) fraction *= 10;
  }
  Literal(text, at, 'Z');
  if (at != text.size()) {
    return NrbfResult<std::int64_t>::Failure("unexpected \"" + std::string(text.substr(at)) +
                                             "\" after the time");
  }
  // The month is checked before DaysInMonth uses it as an index, so the order of the tests
  // matters. Digits yields nothing negative, which is why hours, minutes and seconds need only an
  // upper bound.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) {
    return NrbfResult<std::int64_t>::Failure("\"" + std::string(text) + "\" is not a real date and time");
  }
  const std::int64_t days = DaysFromCivil(y, mo, d) + kUnixEpochDay;
  return NrbfResult<std::int64_t>::Success(days * kTicksPerDay + ((h * 60 + mi) * 60 + s) * kTicksPerSecond +
                                           fraction);
}

}  // namespace Vellmora::savetool
