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

inline constexpr long long kLastSupportedSecond = 253402300799;  // 9999-12-31T23:59:59
inline constexpr long long kFirstSupportedSecond = -62135596800;  // 0001-01-01T00:00:00

}  // namespace ky
