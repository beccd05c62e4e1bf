// SPDX-License-Identifier: GPL-3.0-or-later
#include "sgp4/sgp4_look_angles.h"

#include <algorithm>
#include <cmath>

#include "sgp4/sidereal_time.h"
#include "sgp4/wgs72.h"

namespace ky::sgp4 {

namespace {

constexpr double kMillisPerMinute = 60'000.0;
constexpr double kRadToDeg = 180.0 / kPi;

std::int64_t unixDayOf(UtcInstant instant) {
  const std::int64_t day = instant.unixMillis / kMillisPerDay;
  return instant.unixMillis % kMillisPerDay < 0 ? day - 1 : day;
}

}  // namespace

double minutesSinceEpoch(const Satellite& s, UtcInstant instant) {
  // The milliseconds from the start of the epoch's day are exact; only the
  // epoch's fraction of its day is rounded.
  const std::int64_t millis = instant.unixMillis - s.epochUnixDay * kMillisPerDay;
  return double(millis) / kMillisPerMinute - s.epochDayFraction * kMinutesPerDay;
}

EarthFixedState earthFixedAt(const Satellite& s, UtcInstant instant, ResonanceCursor* cursor, double ut1MinusUtcS) {
  const std::int64_t day = unixDayOf(instant);
  // UT1's fraction of the UTC day; the sidereal time takes one a little
  // outside 0 to 1 as it comes.
  const double fraction =
      (double(instant.unixMillis - day * kMillisPerDay) + ut1MinusUtcS * 1000.0) / double(kMillisPerDay);
  // The Earth-fixed axes are TEME's turned east by the sidereal angle.
  const SiderealTime sidereal = greenwichMeanSiderealTime(day, fraction);
  EarthFixedState out = propagateInTurnedAxes(s, minutesSinceEpoch(s, instant), sidereal.angleRad, cursor);
  if (out.error != Error::None) return out;
  // Seen from the turning axes: v' = v - omega x r.
  const double omega = sidereal.rateRadPerSec;
  out.velocityKmS.x += omega * out.positionKm.y;
  out.velocityKmS.y -= omega * out.positionKm.x;
  return out;
}

LookAngles lookAnglesFrom(const Satellite& s, const EarthFixedState& state, const Station& station) {
  const Vec3d range = state.positionKm - station.positionKm;
  const double rangeKm = std::sqrt(dot(range, range));
  const double east = dot(range, station.east), north = dot(range, station.north), up = dot(range, station.up);
  double azimuth = std::atan2(east, north) * kRadToDeg;
  if (azimuth < 0) azimuth += 360.0;
  const double elevation = std::asin(std::clamp(up / rangeKm, -1.0, 1.0)) * kRadToDeg;
  const double rangeRateKmS = dot(range, state.velocityKmS) / rangeKm;
  const Geodetic sub = geodeticOnWgs84(state.positionKm);

  // Orbits counted from the mean anomaly of the element set: the first
  // passage through zero after the epoch begins the next orbit.
  const double meanAnomaly =
      s.meanAnomalyAtEpochRad + (state.meanAnomalyUnreducedRad - s.meanAnomalyUnreducedAtEpochRad);
  const double turns = std::floor(meanAnomaly / kTwoPi);
  const double inTurn = meanAnomaly - turns * kTwoPi;

  LookAngles a;
  a.azimuthDeg = float(azimuth);
  a.elevationDeg = float(elevation);
  a.rangeKm = float(rangeKm);
  a.rangeRateKmS = float(rangeRateKmS);
  a.subLatitudeDeg = float(sub.latitudeDeg);
  a.subLongitudeDeg = float(sub.longitudeDeg);
  a.heightKm = float(sub.heightKm);
  a.orbitNumber = float(double(s.revolutionNumber) + turns);
  a.meanAnomaly256 = float(std::clamp(std::floor(inTurn / kTwoPi * 256.0), 0.0, 255.0));
  return a;
}

LookResult lookAnglesAt(const Satellite& s, const Station& station, UtcInstant instant, ResonanceCursor* cursor) {
  const EarthFixedState state = earthFixedAt(s, instant, cursor);
  if (state.error != Error::None) return {{}, state.error};
  return {lookAnglesFrom(s, state, station), Error::None};
}

}  // namespace ky::sgp4
