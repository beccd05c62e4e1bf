// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/http_reply_head.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ky {
namespace {

// 1994-11-06 08:49:37 UTC, the example of the HTTP standard.
constexpr std::int64_t kExample = 784111777;
// Every test below passes this as the present, so no result depends on the clock of the machine
// that runs it. It lies after kExample and before 2100, which gives the tests one date in the past
// and one in the future.
constexpr std::int64_t kNow = 1'800'000'000;  // 2027-01-15

// An empty result and 0 are different answers: the first second of 1970 is a date and reads as 0,
// while a text from 1969 gives nothing. The day of the month needs two characters in each form, so
// "Nov  6" with its padding space reads and "Sun, 6 Nov" does not.
TEST(HttpDate, ReadsTheThreeFormsAndRefusesTheRest) {
  const struct {
    const char* text;
    std::optional<std::int64_t> seconds;
  } cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", kExample},
      {"Sunday, 06-Nov-94 08:49:37 GMT", kExample},
      {"Sun Nov  6 08:49:37 1994", kExample},
      {"  Sun, 06 Nov 1994 08:49:37 GMT\r\n", kExample},
      {"sun, 06 nov 1994 08:49:37 gmt", kExample},
      {"Mon, 06 Nov 1994 08:49:37 GMT", kExample},  // a wrong weekday does not change the date
      {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
      {"Wed, 31 Dec 2098 23:59:60 GMT", 4070908799},  // a leap second reads as the second before
      {"Friday, 01-Jan-10 00:00:00 GMT", 1262304000},  // two digits: 2010, not 1910
      {"garbage", std::nullopt},
      {"", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37", std::nullopt},      // no zone
      {"Sun, 06 Nov 1994 08:49:37 CET", std::nullopt},  // not UTC
      {"Sun, 31 Feb 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
      {"Sun, 06 Nov 1969 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 GMT trailing", std::nullopt},
      {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},
      {"1700000000", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(httpDateUnixS(c.text), c.seconds) << c.text;
}

TEST(HttpDate, WritesThePreferredFormThatReadsBack) {
  EXPECT_EQ(httpDateText(kExample), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(httpDateText(0), "Thu, 01 Jan 1970 00:00:00 GMT");
  // 4102444799 is 2099-12-31 23:59:59, the last second before 2100.
  for (const std::int64_t at : {std::int64_t{0}, kExample, kNow, std::int64_t{4102444799}})
    EXPECT_EQ(httpDateUnixS(httpDateText(at)), at) << at;
}

// A code is exactly three digits and at least 100, so 099 and 2000 both give nothing. The reason
// after it may be blank or absent, as in "HTTP/2 503", but the version after the slash may not.
TEST(StatusLine, GivesTheCodeOfAStatusLineOnly) {
  const struct {
    const char* line;
    std::optional<int> status;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\n", 200}, {"HTTP/1.0 304 Not Modified", 304}, {"HTTP/2 503", 503},
      {"HTTP/3 429 \r\n", 429},     {"http/1.1 404 Not Found", 404},  {"HTTP/1.1 099 Low", std::nullopt},
      {"HTTP/1.1 2000 OK", std::nullopt}, {"HTTP/1.1  OK", std::nullopt}, {"HTTP/ 200 OK", std::nullopt},
      {"SSH-2.0-OpenSSH_9.2", std::nullopt}, {"Last-Modified: x", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(statusOfLine(c.line), c.status) << c.line;
}

TEST(RetryAfter, SecondsOrADateFromNowWithinADay) {
  EXPECT_EQ(retryAfterSeconds("120", kNow), 120);
  EXPECT_EQ(retryAfterSeconds(" 0 ", kNow), 0);
  // Too many digits for a 64-bit integer. Such a number ends at the bound like any other long
  // wait; it neither wraps round nor counts as unreadable.
  EXPECT_EQ(retryAfterSeconds("999999999999999999999999", kNow), kLongestRetryAfterS);
  EXPECT_EQ(retryAfterSeconds("31536000", kNow), kLongestRetryAfterS) << "a year is asked again after a day";
  // A date becomes the difference from the given now, here 90 s. One already past gives 0, ask
  // again at once, not a negative wait.
  EXPECT_EQ(retryAfterSeconds(httpDateText(kNow + 90), kNow), 90);
  EXPECT_EQ(retryAfterSeconds(httpDateText(kNow - 90), kNow), 0) << "a date past";
  EXPECT_EQ(retryAfterSeconds("-5", kNow), std::nullopt);
  EXPECT_EQ(retryAfterSeconds("12s", kNow), std::nullopt);
  EXPECT_EQ(retryAfterSeconds("soon", kNow), std::nullopt);
}

// The lines go into one head in the order given, as they would arrive from a server. The order
// matters, because a status line starts the head afresh.
ReplyHead headOf(std::initializer_list<const char*> lines) {
  ReplyHead head;
  for (const char* line : lines) takeHeadLine(head, line, kNow);
  return head;
}

TEST(ReplyHead, TheServersTimeOnlyWhenReadableAndNotInTheFuture) {
  const ReplyHead good = headOf({"HTTP/1.1 200 OK\r\n", "last-modified: Sun, 06 Nov 1994 08:49:37 GMT\r\n"});
  EXPECT_EQ(good.status, 200);
  EXPECT_EQ(good.lastModifiedUnixS, kExample);
  EXPECT_FALSE(good.lastModifiedRefused);

  // The second date is well formed but lies after kNow. Both cases leave the time empty and set
  // the flag, so a refused date can be told from one that was taken.
  for (const char* refused : {"Last-Modified: garbage\r\n", "Last-Modified: Fri, 01 Jan 2100 00:00:00 GMT\r\n"}) {
    const ReplyHead head = headOf({"HTTP/1.1 200 OK\r\n", refused});
    EXPECT_FALSE(head.lastModifiedUnixS.has_value()) << refused;
    EXPECT_TRUE(head.lastModifiedRefused) << refused;
  }
  // A time equal to now is not yet the future. The temporary string lives until the end of the
  // whole statement, so its pointer is still good while headOf reads it.
  EXPECT_EQ(headOf({"HTTP/1.1 200 OK", ("Last-Modified: " + httpDateText(kNow)).c_str()}).lastModifiedUnixS, kNow);
}

TEST(ReplyHead, OnlyTheLastReplyOfARedirectCounts) {
  const ReplyHead head = headOf({"HTTP/1.1 302 Found\r\n", "Last-Modified: Sun, 06 Nov 1994 08:49:37 GMT\r\n",
                                 "Retry-After: 30\r\n", "\r\n", "HTTP/1.1 503 Busy\r\n", "Retry-After: 120\r\n"});
  EXPECT_EQ(head.status, 503);
  // This is what shows that the second status line clears the first reply. The 120 alone would
  // not, since a later Retry-After could simply have overwritten the 30.
  EXPECT_FALSE(head.lastModifiedUnixS.has_value());
  EXPECT_EQ(head.retryAfterS, 120);
  EXPECT_EQ(headOf({"HTTP/1.1 503 Busy", "Retry-After: later"}).retryAfterS, std::nullopt);
  // The header's name must match whole, not merely end in the one looked for.
  EXPECT_EQ(headOf({"HTTP/1.1 200 OK", "X-Last-Modified: Sun, 06 Nov 1994 08:49:37 GMT"}).lastModifiedUnixS,
            std::nullopt);
}

}  // namespace
}  // namespace ky
