#include "tools/utc_time.h"

namespace ky {

namespace {

long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long long daysFromCivil(long long y, int m, int d) {
  y -= m <= 2;
  const long long era = floorDiv(y, 400);
  const long long yoe = y - era * 400;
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

char* writeDigits(char* out, long long value, int width) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = char('0' + value % 10);
    value /= 10;
  } while (value > 0 || n < width);
  while (n > 0) *out++ = digits[--n];
  return out;
}

bool readDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

ClockReading clockReadingOf(long long unixSeconds) {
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

char* writeUtcText(char* out, const ClockReading& r) {
  out = writeDigits(out, r.year, 4);
  *out++ = '-';
  out = writeDigits(out, r.month, 2);
  *out++ = '-';
  out = writeDigits(out, r.day, 2);
  *out++ = 'T';
  out = writeDigits(out, r.hour, 2);
  *out++ = ':';
  out = writeDigits(out, r.minute, 2);
  *out++ = ':';
  out = writeDigits(out, r.second, 2);
  *out++ = 'Z';
  return out;
}

void appendUtcText(std::string& text, long long unixSeconds) {
  char buffer[40];
  text.append(buffer, writeUtcText(buffer, clockReadingOf(unixSeconds)));
}

std::string utcText(long long unixSeconds) {
  std::string text;
  appendUtcText(text, unixSeconds);
  return text;
}

bool parseUtcText(std::string_view text, long long& unixSeconds) {
  if (!text.empty() && text.back() == 'Z') text.remove_suffix(1);
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return false;
  ClockReading r;
  if (!readDigits(text, 0, 4, r.year) || !readDigits(text, 5, 2, r.month) || !readDigits(text, 8, 2, r.day) ||
      !readDigits(text, 11, 2, r.hour) || !readDigits(text, 14, 2, r.minute) || !readDigits(text, 17, 2, r.second))
    return false;
  static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (r.year < 1 || r.month < 1 || r.month > 12 || r.day < 1) return false;
  const int monthDays = kMonthDays[r.month - 1] + (r.month == 2 && isLeapYear(r.year));
  if (r.day > monthDays || r.hour > 23 || r.minute > 59 || r.second > 59) return false;
  unixSeconds = unixSecondsOf(r);
  return true;
}

}  // namespace ky
