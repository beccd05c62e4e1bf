// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <compare>
#include <cstdint>

namespace ky {

// An exact instant: milliseconds since 1970-01-01T00:00:00 UTC, counted as
// the system clock counts them (no leap seconds). The orbit engines, the pass
// finder and the equipment take their moments as this, so the screen, the
// rotator and the radio all act on the position of the moment they act.
struct UtcInstant {
  std::int64_t unixMillis = 0;
  friend constexpr auto operator<=>(const UtcInstant&, const UtcInstant&) = default;
};

inline constexpr std::int64_t kMillisPerSecond = 1000;
inline constexpr std::int64_t kMillisPerDay = 86'400'000;

constexpr UtcInstant instantOfUnixSeconds(std::int64_t unixSeconds) {
  return {unixSeconds * kMillisPerSecond};
}

constexpr UtcInstant plusMillis(UtcInstant instant, std::int64_t millis) {
  return {instant.unixMillis + millis};
}

// Seconds since the Unix epoch as a 64-bit float (good to well under a
// microsecond for any date of the supported years).
constexpr double secondsSinceUnixEpoch(UtcInstant instant) {
  return double(instant.unixMillis) / double(kMillisPerSecond);
}

// The whole second the instant lies in (floored, also before 1970).
constexpr std::int64_t wholeUnixSecondOf(UtcInstant instant) {
  const std::int64_t s = instant.unixMillis / kMillisPerSecond;
  return (instant.unixMillis % kMillisPerSecond < 0) ? s - 1 : s;
}

// The whole second nearest the instant, a half second rounded up: the one
// rule by which an instant is shown to the second (an AOS on the pass
// schedule, on the command line's tables and in its outputs).
constexpr std::int64_t nearestUnixSecondOf(UtcInstant instant) {
  return wholeUnixSecondOf(plusMillis(instant, kMillisPerSecond / 2));
}

// The milliseconds past that whole second, 0..999.
constexpr int millisIntoSecond(UtcInstant instant) {
  return int(instant.unixMillis - wholeUnixSecondOf(instant) * kMillisPerSecond);
}

}  // namespace ky
