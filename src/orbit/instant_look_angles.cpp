#include "orbit/instant_look_angles.h"

#include "orbit/time_base.h"
#include "calendar/unix_seconds.h"

namespace ky {

UtcInstant instantOf(const ClockReading& reading) {
  return plusMillis(instantOfUnixSeconds(unixSecondsOf(reading)), reading.millisecond);
}

DayNumber dayNumberOfWholeSecond(UtcInstant instant) {
  return dayNumberOf(clockReadingOf(wholeUnixSecondOf(instant)));
}

float subSecondOffsetDays(UtcInstant instant) {
  return float(double(millisIntoSecond(instant)) / double(kMillisPerDay));
}

LookAngles classicLookAnglesAt(const OrbitModel& model, UtcInstant instant, float downlinkMHz,
                               float uplinkMHz) {
  return computeLookAngles(model, dayNumberOfWholeSecond(instant), subSecondOffsetDays(instant),
                           downlinkMHz, uplinkMHz);
}

}  // namespace ky
