#include "tools/utc_time.h"

#include <gtest/gtest.h>

namespace ky {
namespace {

TEST(UtcTime, InstantsAndTheirTexts) {
  const struct {
    const char* text;
    long long seconds;
  } cases[] = {
      {"1970-01-01T00:00:00Z", 0},
      {"2026-01-02T03:51:00Z", 1767325860},
      {"2000-02-29T23:59:59Z", 951868799},
      {"1969-12-31T23:59:59Z", -1},
      {"9999-12-31T23:59:59Z", kLastSupportedSecond},
      {"0001-01-01T00:00:00Z", kFirstSupportedSecond},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utcText(c.seconds), c.text);
    long long parsed = 0;
    ASSERT_TRUE(parseUtcText(c.text, parsed)) << c.text;
    EXPECT_EQ(parsed, c.seconds) << c.text;
    const ClockReading r = clockReadingOf(c.seconds);
    EXPECT_EQ(unixSecondsOf(r), c.seconds);
  }
}

TEST(UtcTime, RefusesWhatIsNotAnInstant) {
  for (const char* text : {"", "2026-01-02", "2026-01-02 03:51:00", "2026-13-01T00:00:00", "2026-02-29T00:00:00",
                           "2100-02-29T00:00:00", "2026-01-02T24:00:00", "2026-01-02T03:60:00",
                           "2026-01-02T03:51:60", "0000-01-01T00:00:00", "2026-1-02T03:51:00", "+026-01-02T03:51:00",
                           "2026-01-02T03:51:00ZZ"}) {
    long long parsed = 42;
    EXPECT_FALSE(parseUtcText(text, parsed)) << text;
    EXPECT_EQ(parsed, 42);
  }
  long long leap = 0;
  EXPECT_TRUE(parseUtcText("2000-02-29T00:00:00", leap));
  EXPECT_TRUE(parseUtcText("2026-01-02T03:51:00", leap));  // Z is optional
}

}  // namespace
}  // namespace ky
