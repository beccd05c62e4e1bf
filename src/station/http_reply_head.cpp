// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/http_reply_head.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "calendar/unix_seconds.h"

namespace ky {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (isBlank(text.front()) || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  while (!text.empty() && (isBlank(text.back()) || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lower(x) == lower(y);
         });
}

// Reads the text piece by piece, each step failing once anything is off.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool ok() const { return ok_; }
  bool atEnd() const { return text_.empty(); }

  // Exactly `count` digits (or 1 to `count` with `upTo`), as a number.
  int digits(std::size_t count, bool upTo = false) {
    std::size_t length = 0;
    while (length < text_.size() && length < count && text_[length] >= '0' && text_[length] <= '9') ++length;
    if (length == 0 || (!upTo && length != count)) return fail();
    int value = 0;
    std::from_chars(text_.data(), text_.data() + length, value);
    text_.remove_prefix(length);
    return value;
  }
  void literal(char c) {
    if (!next(c)) fail();
  }
  // Takes `c` when it comes next.
  bool next(char c) {
    if (text_.empty() || text_.front() != c) return false;
    text_.remove_prefix(1);
    return true;
  }
  void blanks() {
    if (text_.empty() || !isBlank(text_.front())) fail();
    while (!text_.empty() && isBlank(text_.front())) text_.remove_prefix(1);
  }
  // Letters up to the next character that is none.
  std::string_view word() {
    std::size_t length = 0;
    while (length < text_.size() && ((text_[length] | 0x20) >= 'a' && (text_[length] | 0x20) <= 'z')) ++length;
    const std::string_view taken = text_.substr(0, length);
    text_.remove_prefix(length);
    if (length == 0) fail();
    return taken;
  }
  int month() {
    const std::string_view name = word();
    for (std::size_t i = 0; i < kMonths.size(); ++i)
      if (sameLetters(name, kMonths[i])) return static_cast<int>(i) + 1;
    return fail();
  }
  // A weekday's name, short or long; which day it names is not checked, as
  // a server that gets only that wrong still gives the right date.
  void weekday() {
    const std::string_view name = word();
    if (name.size() < 3 || !std::any_of(kWeekdays.begin(), kWeekdays.end(), [&](std::string_view day) {
          return sameLetters(name.substr(0, 3), day);
        }))
      fail();
  }
  void timeOfDay(ClockReading& reading) {
    reading.hour = digits(2);
    literal(':');
    reading.minute = digits(2);
    literal(':');
    reading.second = digits(2);
  }
  void zone() {
    const std::string_view name = word();
    if (!sameLetters(name, "GMT") && !sameLetters(name, "UTC")) fail();
  }

 private:
  int fail() {
    ok_ = false;
    text_ = {};
    return 0;
  }
  std::string_view text_;
  bool ok_ = true;
};

// The reading as Unix seconds when it names a real moment (no 31 February,
// no hour 24); a leap second reads as the second before it.
std::optional<std::int64_t> secondsOf(ClockReading reading) {
  if (reading.second == 60) reading.second = 59;
  if (reading.year < 1970 || reading.year > 9999 || reading.month < 1 || reading.month > 12 || reading.day < 1 ||
      reading.day > 31 || reading.hour > 23 || reading.minute > 59 || reading.second > 59)
    return std::nullopt;
  const long long seconds = unixSecondsOf(reading);
  const ClockReading back = clockReadingOf(seconds);
  if (back.day != reading.day || back.month != reading.month) return std::nullopt;
  return seconds;
}

std::string twoDigits(int value) { return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)}; }

}  // namespace

std::optional<int> statusOfLine(std::string_view line) {
  line = trimmed(line);
  if (line.size() < 5 || !sameLetters(line.substr(0, 5), "HTTP/")) return std::nullopt;
  line.remove_prefix(5);
  // The version: "1.1", "1.0", "2", "3".
  std::size_t at = 0;
  while (at < line.size() && ((line[at] >= '0' && line[at] <= '9') || line[at] == '.')) ++at;
  if (at == 0 || at > 3 || line.front() == '.' || line[at - 1] == '.') return std::nullopt;
  line.remove_prefix(at);
  if (line.empty() || !isBlank(line.front())) return std::nullopt;
  while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  Scanner scan(line);
  const int status = scan.digits(3);
  if (!scan.ok() || status < 100) return std::nullopt;
  // After the code only a blank and the reason may follow.
  if (line.size() > 3 && !isBlank(line[3])) return std::nullopt;
  return status;
}

std::optional<std::int64_t> httpDateUnixS(std::string_view text) {
  text = trimmed(text);
  ClockReading reading;
  // A comma after the weekday: the preferred form ("06 Nov 1994") or the old
  // one of RFC 850 ("06-Nov-94"); none: that of C's asctime.
  Scanner scan(text);
  scan.weekday();
  if (scan.next(',')) {
    scan.blanks();
    reading.day = scan.digits(2);
    if (scan.next('-')) {
      reading.month = scan.month();
      scan.literal('-');
      const int year = scan.digits(2);
      // Two digits: the year nearest, the way dates of files go (past).
      reading.year = year < 70 ? 2000 + year : 1900 + year;
    } else {
      scan.blanks();
      reading.month = scan.month();
      scan.blanks();
      reading.year = scan.digits(4);
    }
    scan.blanks();
    scan.timeOfDay(reading);
    scan.blanks();
    scan.zone();
  } else {
    scan.blanks();
    reading.month = scan.month();
    scan.blanks();
    reading.day = scan.digits(2, true);
    scan.blanks();
    scan.timeOfDay(reading);
    scan.blanks();
    reading.year = scan.digits(4);
  }
  if (!scan.ok() || !scan.atEnd()) return std::nullopt;
  return secondsOf(reading);
}

std::string httpDateText(std::int64_t unixS) {
  const ClockReading r = clockReadingOf(unixS);
  // 1970-01-01 was a Thursday.
  const std::int64_t days = unixS >= 0 ? unixS / 86400 : (unixS - 86399) / 86400;
  const auto weekday = static_cast<std::size_t>(((days % 7) + 7) % 7);
  return std::string(kWeekdays[weekday]) + ", " + twoDigits(r.day) + " " +
         std::string(kMonths[static_cast<std::size_t>(r.month - 1)]) + " " + std::to_string(r.year) + " " +
         twoDigits(r.hour) + ":" + twoDigits(r.minute) + ":" + twoDigits(r.second) + " GMT";
}

std::optional<std::int64_t> retryAfterSeconds(std::string_view value, std::int64_t nowUnixS) {
  value = trimmed(value);
  if (!value.empty() && value.front() >= '0' && value.front() <= '9') {
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (end != value.data() + value.size()) return std::nullopt;
    // A number too long to hold asks for longer than any wait taken.
    if (error == std::errc::result_out_of_range) return kLongestRetryAfterS;
    return std::min(seconds, kLongestRetryAfterS);
  }
  const std::optional<std::int64_t> at = httpDateUnixS(value);
  if (!at) return std::nullopt;
  return std::clamp<std::int64_t>(*at - nowUnixS, 0, kLongestRetryAfterS);
}

void takeHeadLine(ReplyHead& head, std::string_view line, std::int64_t nowUnixS) {
  if (const std::optional<int> status = statusOfLine(line)) {
    head = ReplyHead{};
    head.status = status;
    return;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view name = line.substr(0, colon);
  const std::string_view value = line.substr(colon + 1);
  if (sameLetters(name, "Last-Modified")) {
    const std::optional<std::int64_t> at = httpDateUnixS(value);
    const bool usable = at && *at <= nowUnixS;
    head.lastModifiedUnixS = usable ? at : std::nullopt;
    head.lastModifiedRefused = !usable;
  } else if (sameLetters(name, "Retry-After")) {
    head.retryAfterS = retryAfterSeconds(value, nowUnixS);
  }
}

}  // namespace ky
