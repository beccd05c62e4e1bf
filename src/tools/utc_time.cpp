#include "tools/utc_time.h"

namespace ky {

namespace {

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

std::string utcText(long long unixSeconds) {
  char buffer[40];
  return std::string(buffer, writeUtcText(buffer, clockReadingOf(unixSeconds)));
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
