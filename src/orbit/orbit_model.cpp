// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/orbit_model.h"

#include <cmath>

#include "orbit/fp_check.h"
#include "orbit/orbit_constants.h"
#include "orbit/time_base.h"

namespace ky {

namespace {

// Each assignment below is one stored result: evaluated in double, rounded
// once to float where it is stored.
OrbitModel buildModel(const StationPosition& station, const ElementSet& elements) {
  const double pi = kPi;
  OrbitModel m;

  // Station on the reference ellipsoid, geodetic latitude.
  const float lat = float(pi * station.latitudeDeg / 180);
  const float lon = float(pi * station.longitudeDeg / 180);
  const float h = float(station.heightM / 1000.0);
  const float CL = float(std::cos(double(lat)));
  const float SL = float(std::sin(double(lat)));
  const float CO = float(std::cos(double(lon)));
  const float SO = float(std::sin(double(lon)));
  const float RP = float((1 - double(kEarthFlattening)) * kEarthRadiusKm);
  const float XX = float(double(kEarthRadiusKm) * kEarthRadiusKm);
  const float ZZ = float(double(RP) * RP);
  // Distances along the ellipsoid normal: at the equator D is 6378.14, so Rx is the equatorial
  // radius plus h; at a pole D is RP, so Rz is the polar radius plus h.
  const float D = float(std::sqrt(double(XX) * CL * CL + double(ZZ) * SL * SL));
  const float Rx = float(XX / double(D) + h);
  const float Rz = float(ZZ / double(D) + h);
  m.stationUp = {float(double(CL) * CO), float(double(CL) * SO), SL};
  // East is level at every longitude, hence z = 0; the evaluation leaves the z term out of its
  // east component.
  m.stationEast = {-SO, CO, 0};
  m.stationNorth = {float(-double(SL) * CO), float(-double(SL) * SO), CL};
  // Flattening gives z its own radius, so the position is not a plain multiple of stationUp.
  m.stationPosKm = {float(double(Rx) * m.stationUp.x), float(double(Rx) * m.stationUp.y),
                    float(double(Rz) * m.stationUp.z)};

  // Elements in radians.
  m.raanRad = float(double(elements.raanDeg) * pi / 180);
  const float inclinationRad = float(double(elements.inclinationDeg) * pi / 180);
  m.argPerigeeRad = float(double(elements.argPerigeeDeg) * pi / 180);
  m.meanAnomalyRad = float(double(elements.meanAnomalyDeg) * pi / 180);
  m.meanMotionRadPerDay = float(double(elements.meanMotionRevPerDay) * pi * 2);
  const float decayRadPerDay2 = float(double(elements.decayRevPerDay2) * pi * 2);
  m.eccentricity = elements.eccentricity;
  m.epochOrbit = elements.epochOrbit;

  // Sidereal rotation: one turn a day plus the sun's mean motion.
  const float WW = float(pi / kTropicalYearDays * 2);
  m.earthRotationRadPerDay = float(pi * 2 + WW);
  m.earthRotationRadPerSec = float(m.earthRotationRadPerDay / kSecondsPerDay);
  // The Earth's spin about z crossed with the position: (-y, x, 0) times the rate.
  m.stationVelKmS = {float(-double(m.stationPosKm.y) * m.earthRotationRadPerSec),
                     float(double(m.stationPosKm.x) * m.earthRotationRadPerSec), 0};

  // Whole day and fraction stay apart: one float near day 727000 moves in steps of 1/16 day, 90
  // minutes.
  const DayNumber epoch = epochToDayNumber(elements.epochYear, elements.epochDay);
  m.epochWholeDay = epoch.wholeDay;
  m.epochDayFraction = epoch.dayFraction;

  // Orbit size and the oblateness precession rates.
  m.meanMotionRadPerSec = float(m.meanMotionRadPerDay / kSecondsPerDay);
  const double N0 = m.meanMotionRadPerSec;
  // Kepler's third law, in seconds because kEarthGM is in km^3/s^2. At 15 turns a day N0 is about
  // 0.00109 and the axis about 6945 km; a mean motion of 0 divides by zero here.
  m.semiMajorAxisKm = float(std::pow(kEarthGM / (N0 * N0), double(kOneThird)));
  const double e = m.eccentricity;
  // An eccentricity above 1 takes the root of a negative number, an invalid operation; exactly 1
  // gives 0, and PC then divides by zero.
  m.semiMinorAxisKm = float(std::sqrt(1 - e * e) * m.semiMajorAxisKm);
  m.sinInclination = float(std::sin(double(inclinationRad)));
  m.cosInclination = float(std::cos(double(inclinationRad)));
  const double A0 = m.semiMajorAxisKm;
  const double B0 = m.semiMinorAxisKm;
  // Earth radius over the semi-latus rectum B0 * B0 / A0; the next line reuses PC for the common
  // precession rate, 1.5 J2 times the mean motion times this ratio squared.
  float PC = float(kEarthRadiusKm / (B0 * B0) * A0);
  PC = float(kEarthJ2 * double(PC) * PC * m.meanMotionRadPerDay * 1.5);
  m.nodeRateRadPerDay = float(-double(PC) * m.cosInclination);
  // Zero where the squared cosine is 1/5, near 63.4 degrees: perigee advances below that
  // inclination and falls back just above it.
  m.perigeeRateRadPerDay = float((double(m.cosInclination) * m.cosInclination * 5 - 1) * PC / 2);
  // Negative for a positive decay, so the axes shrink with time; in the evaluation's mean anomaly
  // it works out as decayRadPerDay2 times T squared added.
  m.dragCoefficientPerDay = float(decayRadPerDay2 / (double(m.meanMotionRadPerDay) * 3) * (-2));

  // Greenwich hour angle of the equinox at the epoch, from 31 December 1989.
  const float TEG = float((double(m.epochWholeDay) - daysFromDate(kReferenceYear, 1, 0)) + m.epochDayFraction);
  m.greenwichAngleAtEpochRad = float(pi * kGreenwichAngleRefDeg / 180 + double(TEG) * m.earthRotationRadPerDay);
  return m;
}

}  // namespace

OrbitModel computeOrbitModel(const StationPosition& station, const ElementSet& elements) {
  // Cleared first, so that a flag left by earlier arithmetic cannot fail a good element set.
  clearFloatingPointFlags();
  const OrbitModel m = buildModel(station, elements);
  checkFloatingPoint("orbit set-up",
                     {m.stationPosKm.x, m.stationPosKm.y, m.stationPosKm.z, m.stationVelKmS.x,
                      m.stationVelKmS.y, m.epochWholeDay, m.epochDayFraction,
                      m.raanRad, m.argPerigeeRad, m.meanAnomalyRad, m.eccentricity,
                      m.meanMotionRadPerDay, m.epochOrbit,
                      m.meanMotionRadPerSec, m.semiMajorAxisKm, m.semiMinorAxisKm,
                      m.sinInclination, m.cosInclination, m.nodeRateRadPerDay,
                      m.perigeeRateRadPerDay, m.dragCoefficientPerDay,
                      m.greenwichAngleAtEpochRad});
  return m;
}

}  // namespace ky
