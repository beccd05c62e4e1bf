// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/unix_seconds.h"

namespace ky {

namespace {

// Converts between Unix seconds and calendar fields by way of a day count. Both directions work in
// 400-year eras of 146097 days and in years that begin in March, so that a leap day falls at the
// end of its year. floorDiv rounds down, which puts instants before 1970 in the right day and era.
long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long long daysFromCivil(long long y, int m, int d) {
  y -= m <= 2;
  const long long era = floorDiv(y, 400);
  const long long yoe = y - era * 400;
  // March counts as month 0, so 1 March gives (153 * 0 + 2) / 5 + 1 - 1 = 0.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, long long& y, int& m, int& d) {
  z += 719468;
  const long long era = floorDiv(z, 146097);
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

}  // namespace

ClockReading clockReadingOf(long long unixSeconds) {
  // For -1 this is day -1 and second 86399: 1969-12-31 23:59:59.
  const long long days = floorDiv(unixSeconds, 86400);
  const long long second = unixSeconds - days * 86400;
  long long year;
  ClockReading r;
  civilFromDays(days, year, r.month, r.day);
  r.year = int(year);
  r.hour = int(second / 3600);
  r.minute = int(second / 60 % 60);
  r.second = int(second % 60);
  return r;
}

long long unixSecondsOf(const ClockReading& r) {
  return daysFromCivil(r.year, r.month, r.day) * 86400 + r.hour * 3600LL + r.minute * 60LL + r.second;
}

}  // namespace ky
