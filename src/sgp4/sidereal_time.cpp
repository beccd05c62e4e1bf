#include "sgp4/sidereal_time.h"

#include <cmath>

#include "sgp4/wgs72.h"

namespace ky::sgp4 {

namespace {

constexpr std::int64_t kUnixDayOfJ2000 = 10957;  // 2000-01-01; J2000.0 is its noon
constexpr double kSecondsPerDay = 86400.0;
constexpr double kDaysPerCentury = 36525.0;

// Julian centuries of UT1 since J2000.0.
double centuriesSinceJ2000(std::int64_t unixDay, double dayFraction) {
  return (double(unixDay - kUnixDayOfJ2000) + (dayFraction - 0.5)) / kDaysPerCentury;
}

}  // namespace

double greenwichMeanSiderealRad(std::int64_t unixDay, double dayFraction) {
  const double T = centuriesSinceJ2000(unixDay, dayFraction);
  // GMST = 67310.54841 s + (876600 h + 8640184.812866 s) T + 0.093104 s T^2
  // - 6.2e-6 s T^3. The 876600 hours a century are 86400 s a day: the whole
  // days of that term are whole turns and drop out, which keeps the angle
  // exact to the microsecond however far from 2000.
  const double seconds = 67310.54841 + kSecondsPerDay * (dayFraction - 0.5) +
                         T * (8640184.812866 + T * (0.093104 - T * 6.2e-6));
  double angle = std::fmod(seconds / kSecondsPerDay * kTwoPi, kTwoPi);
  if (angle < 0) angle += kTwoPi;
  return angle;
}

double greenwichMeanSiderealRateRadPerSec(std::int64_t unixDay, double dayFraction) {
  const double T = centuriesSinceJ2000(unixDay, dayFraction);
  const double secondsPerSecond =
      1.0 + (8640184.812866 + T * (2 * 0.093104 - T * 3 * 6.2e-6)) / (kDaysPerCentury * kSecondsPerDay);
  return secondsPerSecond * kTwoPi / kSecondsPerDay;
}

}  // namespace ky::sgp4
