// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/utc_time.h"

namespace ky {

namespace {

// Converts between Unix seconds and UTC text and reads the start times a user may type. Writers
// fill a caller's buffer and return the position after the last character, with no terminating
// null. parseStartText brings a written date to the one form parseUtcText accepts, then applies
// the fraction and the offset itself; both parsers set their results only on success. This helper
// collects digits from the last to the first, then writes them reversed, with zeros up to `width`
// but no cutting: 7 in width 2 gives 07. The value must not be negative.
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

// Takes exactly `count` digits, with no sign or blank. After a failure `value` may hold part of a
// number, so callers must not use it.
bool readDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// Digits only, at least one.
bool allDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The milliseconds of a fraction's digits (after the point), rounded down.
int millisOf(std::string_view digits) {
  int millis = 0;
  // A missing digit counts as 0 and those past the third are dropped: "5" gives 500 and "1239"
  // gives 123.
  for (std::size_t i = 0; i < 3; ++i) millis = millis * 10 + (i < digits.size() ? digits[i] - '0' : 0);
  return millis;
}

// "+hh:mm", "+hhmm", "+hh" (or with "-"): the offset east of UTC in seconds.
bool readOffset(std::string_view text, long long& seconds) {
  if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return false;
  int hours = 0, minutes = 0;
  if (!readDigits(text, 1, 2, hours)) return false;
  // What follows the sign and the hours: "+05:30" leaves ":30", "+0530" leaves "30" and "+05"
  // leaves nothing, so the minutes stay 0.
  std::string_view rest = text.substr(3);
  if (!rest.empty() && rest[0] == ':') {
    rest.remove_prefix(1);
    // Without this "+05:" would pass as "+05", since an empty rest is accepted below.
    if (rest.size() != 2) return false;
  }
  if (!rest.empty() && (rest.size() != 2 || !readDigits(rest, 0, 2, minutes))) return false;
  if (hours > 23 || minutes > 59) return false;
  // The sign covers the minutes too: "-03:30" gives -(10800 + 1800) = -12600.
  seconds = (text[0] == '-' ? -1 : 1) * (hours * 3600LL + minutes * 60LL);
  return true;
}

// "now" in any case.
bool isNowText(std::string_view text) {
  if (text.size() != 3) return false;
  // Setting the bit 0x20 turns an ASCII capital into its small letter, so "NOW" and "Now" match as
  // well.
  for (std::size_t i = 0; i < 3; ++i)
    if ((text[i] | 0x20) != "now"[i]) return false;
  return true;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

// A year of four digits makes 20 characters, and the buffer must have room for them. The Z is the
// last one written, which utcMillisText relies on to replace it.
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
  // The Z is optional and only one is dropped; the 19 characters left are read as UTC either way.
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
  // The comparison adds 1 in a leap February: 28 + 1 = 29 for 2024, but 28 for 1900. The month was
  // checked above, so the index stays within the table.
  const int monthDays = kMonthDays[r.month - 1] + (r.month == 2 && isLeapYear(r.year));
  // Second 60 is refused: Unix time has no second of its own for a leap second.
  if (r.day > monthDays || r.hour > 23 || r.minute > 59 || r.second > 59) return false;
  unixSeconds = unixSecondsOf(r);
  return true;
}

// Accepts "now", "@" with Unix seconds, or a date and time with optional seconds, fraction and
// offset. `millis` is from 0 to 999 and counts forward from `unixSeconds`, also before 1970.
bool parseStartText(std::string_view text, long long nowUnixSeconds, long long& unixSeconds, int& millis) {
  long long seconds = 0;
  std::string_view fraction;
  if (isNowText(text)) {
    seconds = nowUnixSeconds;
  } else if (!text.empty() && text[0] == '@') {
    std::string_view number = text.substr(1);
    const bool negative = !number.empty() && number[0] == '-';
    if (negative) number.remove_prefix(1);
    const std::size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    const std::string_view digits = point == std::string_view::npos ? std::string_view{} : number.substr(point + 1);
    // Twelve whole digits at most keep the total below 10^15 milliseconds, well within a long
    // long. A point must have digits after it, so "@5." is refused.
    if (!allDigits(whole) || whole.size() > 12 || (point != std::string_view::npos && !allDigits(digits)))
      return false;
    long long total = 0;  // milliseconds
    for (char c : whole) total = total * 10 + (c - '0');
    total = (total * 1000 + millisOf(digits)) * (negative ? -1 : 1);
    // Division truncates towards zero, so a negative remainder takes one second more. "@-1.5"
    // gives a total of -1500, seconds of -1 - 1 = -2 and millis of -1500 + 2000 = 500.
    seconds = total / 1000 - (total % 1000 < 0 ? 1 : 0);
    if (seconds < kFirstSupportedSecond || seconds > kLastSupportedSecond) return false;
    unixSeconds = seconds;
    millis = int(total - seconds * 1000);
    return true;
  } else {
    // The date and the time of day, the seconds optional, a blank or a
    // small t allowed for the T.
    if (text.size() < 16) return false;
    // These 16 characters run up to the minutes, as in "2024-05-01 12:34"; what follows is taken
    // apart piece by piece.
    std::string stamp(text.substr(0, 16));
    if (stamp[10] == ' ' || stamp[10] == 't') stamp[10] = 'T';
    std::string_view rest = text.substr(16);
    if (rest.size() >= 3 && rest[0] == ':') {
      stamp += rest.substr(0, 3);
      rest.remove_prefix(3);
    } else {
      // Unwritten seconds become zero, so that parseUtcText gets its 19 characters.
      stamp += ":00";
    }
    if (!parseUtcText(stamp, seconds)) return false;
    if (!rest.empty() && rest[0] == '.') {
      if (text[16] != ':') return false;  // a fraction belongs to written seconds
      const std::size_t end = rest.find_first_not_of("0123456789", 1);
      fraction = rest.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
      // A lone point leaves no digits and is refused.
      if (!allDigits(fraction)) return false;
      rest.remove_prefix(1 + fraction.size());
    }
    long long offset = 0;
    if (rest == "Z" || rest == "z" || rest.empty()) offset = 0;
    else if (!readOffset(rest, offset)) return false;
    // The offset is east of UTC and so is taken off: 12:00+02:00 is 10:00 UTC. The fraction is not
    // touched, as offsets are whole minutes.
    seconds -= offset;
  }
  // Checked after the offset, which can carry a time across either end of the range.
  if (seconds < kFirstSupportedSecond || seconds > kLastSupportedSecond) return false;
  unixSeconds = seconds;
  millis = millisOf(fraction);
  return true;
}

std::string utcMillisText(long long unixSeconds, int millis) {
  char buffer[40];
  char* end = writeUtcText(buffer, clockReadingOf(unixSeconds)) - 1;  // over the Z
  *end++ = '.';
  // Padded to three digits, so 7 milliseconds give ".007"; `millis` is expected to be from 0 to
  // 999.
  end = writeDigits(end, millis, 3);
  *end++ = 'Z';
  return std::string(buffer, end);
}

}  // namespace ky
