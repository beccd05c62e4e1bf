// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ky {

// The longest wait a server's Retry-After is taken for: a server that asks
// for more (a year, by mistake or malice) is asked again after a day.
inline constexpr std::int64_t kLongestRetryAfterS = std::int64_t{24} * 3600;

// What the head of an HTTP reply tells a download, read line by line as the
// lines come. Only the last reply counts: the status line of a redirect's
// target (or the one after a "100 Continue") starts the head anew.
struct ReplyHead {
  std::optional<int> status;  // 100..999, from the last status line
  // The server's time of the file, when it is readable and not after the
  // moment the head was read: a clock in the future would freeze every later
  // request at a time the file is never newer than.
  std::optional<std::int64_t> lastModifiedUnixS;
  bool lastModifiedRefused = false;  // there, but unreadable or in the future
  // How long the server asks to wait before the next request (0 to
  // kLongestRetryAfterS), when it says so readably.
  std::optional<std::int64_t> retryAfterS;
};

// Takes one line of a reply head (with or without its CR LF) into `head`;
// `nowUnixS` judges the dates. A line that is neither a status line nor a
// header field this program uses changes nothing.
void takeHeadLine(ReplyHead& head, std::string_view line, std::int64_t nowUnixS);

// "HTTP/1.1 200 OK", "HTTP/2 304", "HTTP/1.0 503": the status; nullopt for a
// line that is no status line.
std::optional<int> statusOfLine(std::string_view line);

// An HTTP date in any of its three forms ("Sun, 06 Nov 1994 08:49:37 GMT",
// "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994") as Unix
// seconds; nullopt when it does not read as one, or is before 1970.
std::optional<std::int64_t> httpDateUnixS(std::string_view text);

// The preferred form, "Sun, 06 Nov 1994 08:49:37 GMT", for a request.
std::string httpDateText(std::int64_t unixS);

// A Retry-After value, seconds ("120") or an HTTP date, as seconds from
// `nowUnixS` (a date past is 0), at most kLongestRetryAfterS; nullopt when
// unreadable.
std::optional<std::int64_t> retryAfterSeconds(std::string_view value, std::int64_t nowUnixS);

}  // namespace ky
