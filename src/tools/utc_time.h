// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "orbit/utc_instant.h"
#include "platform/clock.h"
#include "calendar/unix_seconds.h"

namespace ky {

// "YYYY-MM-DDThh:mm:ssZ" (20 characters for years 1 to 9999).
char* writeUtcText(char* out, const ClockReading& reading);
std::string utcText(long long unixSeconds);

// The same of an instant, rounded to the nearest second: every instant the
// command line prints to the second (an epoch, an AOS) is printed by this.
std::string utcSecondText(UtcInstant instant);

// Reads "YYYY-MM-DDThh:mm:ss" (a trailing Z allowed) as a real calendar
// instant; false for anything else.
bool parseUtcText(std::string_view text, long long& unixSeconds);

// What --start takes, as an instant in whole seconds and milliseconds past
// them (0..999): "now" (nowUnixSeconds), "@UNIXSECONDS" (a fraction allowed),
// or "YYYY-MM-DDThh:mm:ss" with a fraction of the second (".25") and a zone:
// nothing or "Z" for UTC, or an offset "+02:00", "-0530", "+02" as
// `date -Iseconds` prints it. Fractions beyond the millisecond are dropped.
// False for anything else, or outside the years 1 to 9999.
bool parseStartText(std::string_view text, long long nowUnixSeconds, long long& unixSeconds, int& millis);

// "YYYY-MM-DDThh:mm:ss.mmmZ" (24 characters).
std::string utcMillisText(long long unixSeconds, int millis);

inline constexpr long long kLastSupportedSecond = 253402300799;  // 9999-12-31T23:59:59
inline constexpr long long kFirstSupportedSecond = -62135596800;  // 0001-01-01T00:00:00

}  // namespace ky
