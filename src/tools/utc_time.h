// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "calendar/unix_seconds.h"

namespace ky {

// "YYYY-MM-DDThh:mm:ssZ" (20 characters for years 1 to 9999).
char* writeUtcText(char* out, const ClockReading& reading);
std::string utcText(long long unixSeconds);

// Reads "YYYY-MM-DDThh:mm:ss" (a trailing Z allowed) as a real calendar
// instant; false for anything else.
bool parseUtcText(std::string_view text, long long& unixSeconds);

// What --start takes, as an instant in whole seconds and milliseconds past
// them (0..999): "now" in any case (nowUnixSeconds), "@UNIXSECONDS" (a
// fraction allowed), or "YYYY-MM-DDThh:mm" with optional seconds (":ss") and
// a fraction of them (".25"), a blank or "t" allowed for the T, and a zone:
// nothing, "Z" or "z" for UTC, or an offset "+02:00", "-0530", "+02" as
// `date -Iseconds` prints it. Fractions beyond the millisecond are dropped.
// False for anything else, or outside the years 1 to 9999.
bool parseStartText(std::string_view text, long long nowUnixSeconds, long long& unixSeconds, int& millis);

// "YYYY-MM-DDThh:mm:ss.mmmZ" (24 characters).
std::string utcMillisText(long long unixSeconds, int millis);

inline constexpr long long kLastSupportedSecond = 253402300799;  // 9999-12-31T23:59:59
inline constexpr long long kFirstSupportedSecond = -62135596800;  // 0001-01-01T00:00:00

}  // namespace ky
