// SPDX-License-Identifier: GPL-3.0-or-later
#include "sgp4/sidereal_time.h"

#include <cmath>

#include "sgp4/wgs72.h"

namespace ky::sgp4 {

namespace {

constexpr std::int64_t kUnixDayOfJ2000 = 10957;  // 2000-01-01; J2000.0 is its noon
constexpr double kSecondsPerDay = 86400.0;
constexpr double kDaysPerCentury = 36525.0;

}  // namespace

SiderealTime greenwichMeanSiderealTime(std::int64_t unixDay, double dayFraction) {
  // Julian centuries of UT1 since J2000.0.
  const double T = (double(unixDay - kUnixDayOfJ2000) + (dayFraction - 0.5)) * (1.0 / kDaysPerCentury);
  // GMST = 67310.54841 s + (876600 h + 8640184.812866 s) T + 0.093104 s T^2
  // - 6.2e-6 s T^3. The 876600 hours a century are 86400 s a day: the whole
  // days of that term are whole turns and drop out, which keeps the angle
  // exact to the microsecond however far from 2000.
  const double seconds =
      67310.54841 + kSecondsPerDay * (dayFraction - 0.5) + T * (8640184.812866 + T * (0.093104 - T * 6.2e-6));
  SiderealTime g;
  g.angleRad = std::fmod(seconds * (kTwoPi / kSecondsPerDay), kTwoPi);
  if (g.angleRad < 0) g.angleRad += kTwoPi;
  const double secondsPerSecond =
      1.0 + (8640184.812866 + T * (2 * 0.093104 - T * 3 * 6.2e-6)) * (1.0 / (kDaysPerCentury * kSecondsPerDay));
  g.rateRadPerSec = secondsPerSecond * (kTwoPi / kSecondsPerDay);
  return g;
}

}  // namespace ky::sgp4
