// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit/look_angles.h"

#include <cmath>

#include "orbit/angle_functions.h"
#include "orbit/fp_check.h"
#include "orbit/kepler.h"
#include "orbit/orbit_constants.h"
#include "orbit/orbit_model.h"
#include "orbit/time_base.h"

namespace ky {

namespace {

struct SineCosine {
  double sin, cos;
};

// Both from one argument reduction where the C library offers it; its sincos
// gives the same bits as sin and cos called apart.
inline SineCosine sineCosine(double x) {
  SineCosine r;
#if defined(__GLIBC__)
  ::sincos(x, &r.sin, &r.cos);
#else
  r.sin = std::sin(x);
  r.cos = std::cos(x);
#endif
  return r;
}

// Each assignment is one stored result: evaluated in double, rounded once to
// float where it is stored. The terms that depend on the time alone come
// before Kepler's equation, so the processor works on them while the
// iteration's chain of dependent steps runs; no result depends on the order
// of independent steps.
LookAngles evaluate(const OrbitModel& m, DayNumber clockNow, float offsetDays, int& keplerPasses) {
  const double pi = kPi;
  const double MM = m.meanMotionRadPerDay;
  const double N0 = m.meanMotionRadPerSec;
  const double e = m.eccentricity;
  const double CI = m.cosInclination;
  const double SI = m.sinInclination;
  LookAngles out;

  // Time, drag and mean anomaly.
  const float T = elapsedDays(clockNow, DayNumber{m.epochWholeDay, m.epochDayFraction}, offsetDays);
  const float DT = float(m.dragCoefficientPerDay * double(T) / 2);
  const float KD = float(DT * 4.0 + 1);
  const float KDP = float(1 - DT * 7.0);
  float M = float((1 - DT * 3.0) * MM * T + m.meanAnomalyRad);
  const float DR = float(std::floor(M / (pi * 2)));
  M = float(M - DR * pi * 2);
  out.orbitNumber = float(double(m.epochOrbit) + DR);

  // Precessed perigee and node, the direction cosines to the celestial frame
  // (the orbit plane has no z, so the third column is not needed).
  const float AP = float(m.perigeeRateRadPerDay * double(T) * KDP + m.argPerigeeRad);
  const double CW = float(std::cos(double(AP)));
  const double SW = float(std::sin(double(AP)));
  const float RAAN = float(m.nodeRateRadPerDay * double(T) * KDP + m.raanRad);
  const double CQ = float(std::cos(double(RAAN)));
  const double SQ = float(std::sin(double(RAAN)));
  const double CXx = float(CW * CQ - SW * CI * SQ);
  const double CXy = float(-SW * CQ - CW * CI * SQ);
  const double CYx = float(CW * SQ + SW * CI * CQ);
  const double CYy = float(-SW * SQ + CW * CI * CQ);
  const double CZx = float(SW * SI);
  const double CZy = float(CW * SI);

  // Into the Earth-fixed frame by the Greenwich hour angle.
  const float GHAA = float(m.earthRotationRadPerDay * double(T) + m.greenwichAngleAtEpochRad);
  const SineCosine G = sineCosine(-double(GHAA));
  const double CG = float(G.cos);
  const double SG = float(G.sin);

  // Kepler's equation.
  const KeplerSolution k = solveKepler(M, m.eccentricity);
  keplerPasses = k.passes;
  const double C = k.cosE;
  const double S = k.sinE;
  const double DNOM = k.denominator;

  // Orbit plane, x toward perigee.
  const float A = float(m.semiMajorAxisKm * double(KD));
  const float B = float(m.semiMinorAxisKm * double(KD));
  const float RS = float(A * DNOM);
  const float Sx = float((C - e) * A);
  const float Sy = float(B * S);
  const float Vx = float(-double(A) * S * N0 / DNOM);
  const float Vy = float(double(B) * C * N0 / DNOM);

  // Celestial position and velocity.
  const double SATx = float(Sx * CXx + Sy * CXy);
  const double SATy = float(Sx * CYx + Sy * CYy);
  const double SATz = float(Sx * CZx + Sy * CZy);
  const double VELx = float(Vx * CXx + Vy * CXy);
  const double VELy = float(Vx * CYx + Vy * CYy);
  const double VELz = float(Vx * CZx + Vy * CZy);

  // Earth-fixed axes.
  const float Px = float(SATx * CG - SATy * SG);
  const float Py = float(SATx * SG + SATy * CG);
  const float Pz = float(SATz);
  const double Wx = float(VELx * CG - VELy * SG);
  const double Wy = float(VELx * SG + VELy * CG);
  const double Wz = float(VELz);

  // Sub-satellite point.
  out.subLongitudeDeg = float(atan2Full(Py, Px) / pi * 180);
  out.subLatitudeDeg = float(asinFull(float(Pz / double(RS))) / pi * 180);

  // Range and look angles.
  float Rx = float(double(Px) - m.stationPosKm.x);
  float Ry = float(double(Py) - m.stationPosKm.y);
  float Rz = float(double(Pz) - m.stationPosKm.z);
  out.rangeKm = float(std::sqrt(double(Rx) * Rx + double(Ry) * Ry + double(Rz) * Rz));
  Rx = float(Rx / double(out.rangeKm));
  Ry = float(Ry / double(out.rangeKm));
  Rz = float(Rz / double(out.rangeKm));
  const float u = float(double(Rx) * m.stationUp.x + double(Ry) * m.stationUp.y + double(Rz) * m.stationUp.z);
  const float east = float(double(Rx) * m.stationEast.x + double(Ry) * m.stationEast.y);
  const float north =
      float(double(Rx) * m.stationNorth.x + double(Ry) * m.stationNorth.y + double(Rz) * m.stationNorth.z);
  out.azimuthDeg = float(atan2Full(east, north) / pi * 180);
  out.elevationDeg = float(asinFull(u) / pi * 180);
  out.rangeRateKmS = float((Wx - m.stationVelKmS.x) * Rx + (Wy - m.stationVelKmS.y) * Ry + Wz * Rz);
  out.meanAnomaly256 = float(std::floor(M / pi * 128));
  out.heightKm = float(double(RS) - kEarthRadiusKm);
  if (out.elevationDeg > 90) out.elevationDeg = float(out.elevationDeg - 360.0);
  if (out.subLatitudeDeg > 180) out.subLatitudeDeg = float(out.subLatitudeDeg - 360.0);
  return out;
}

bool allFinite(const LookAngles& a) {
  return std::isfinite(a.azimuthDeg) && std::isfinite(a.elevationDeg) && std::isfinite(a.rangeKm) &&
         std::isfinite(a.rangeRateKmS) && std::isfinite(a.subLatitudeDeg) &&
         std::isfinite(a.subLongitudeDeg) && std::isfinite(a.heightKm) && std::isfinite(a.orbitNumber) &&
         std::isfinite(a.meanAnomaly256);
}

}  // namespace

LookAngles computeLookAngles(const OrbitModel& model, DayNumber clockNow, float offsetDays, int* keplerPasses) {
  // The flags are read once, after the evaluation: they are nearly always
  // clear on entry, and each reading waits for all arithmetic before it. When
  // earlier work left one raised, they are cleared and the evaluation, which
  // depends on its inputs alone, runs again to tell whether it raises one.
  int passes = 0;
  LookAngles a = evaluate(model, clockNow, offsetDays, passes);
  fenceFloatingPoint(a);
  if (failureFlagsRaised() || !allFinite(a)) {
    clearFloatingPointFlags();
    fenceFloatingPoint(clockNow);
    fenceFloatingPoint(offsetDays);
    a = evaluate(model, clockNow, offsetDays, passes);
    checkFloatingPoint("position evaluation",
                       {a.azimuthDeg, a.elevationDeg, a.rangeKm, a.rangeRateKmS, a.subLatitudeDeg,
                        a.subLongitudeDeg, a.heightKm, a.orbitNumber, a.meanAnomaly256});
  }
  if (keplerPasses) *keplerPasses = passes;
  return a;
}

}  // namespace ky
