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

// Each assignment is one stored result: evaluated in double, rounded once to
// float where it is stored.
LookAngles evaluate(const OrbitModel& m, DayNumber clockNow, float offsetDays, float downlinkMHz,
                    float uplinkMHz, int& keplerPasses) {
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
  const double SATx = float(Sx * CXx + Sy * CXy);
  const double SATy = float(Sx * CYx + Sy * CYy);
  const double SATz = float(Sx * CZx + Sy * CZy);
  const double VELx = float(Vx * CXx + Vy * CXy);
  const double VELy = float(Vx * CYx + Vy * CYy);
  const double VELz = float(Vx * CZx + Vy * CZy);

  // Into the Earth-fixed frame by the Greenwich hour angle.
  const float GHAA = float(m.earthRotationRadPerDay * double(T) + m.greenwichAngleAtEpochRad);
  const double CG = float(std::cos(-double(GHAA)));
  const double SG = float(std::sin(-double(GHAA)));
  const float Px = float(SATx * CG - SATy * SG);
  const float Py = float(SATx * SG + SATy * CG);
  const float Pz = float(SATz);
  const double Wx = float(VELx * CG - VELy * SG);
  const double Wy = float(VELx * SG + VELy * CG);
  const double Wz = float(VELz);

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
  out.subLongitudeDeg = float(atan2Full(Py, Px) / pi * 180);
  out.subLatitudeDeg = float(asinFull(float(Pz / double(RS))) / pi * 180);
  out.rangeRateKmS = float((Wx - m.stationVelKmS.x) * Rx + (Wy - m.stationVelKmS.y) * Ry + Wz * Rz);
  out.meanAnomaly256 = float(std::floor(M / pi * 128));
  out.dopplerKHz = float(-(double(downlinkMHz) + uplinkMHz) * out.rangeRateKmS / kLightSpeedKmPerMs);
  out.heightKm = float(double(RS) - kEarthRadiusKm);
  if (out.elevationDeg > 90) out.elevationDeg = float(out.elevationDeg - 360.0);
  if (out.subLatitudeDeg > 180) out.subLatitudeDeg = float(out.subLatitudeDeg - 360.0);
  return out;
}

}  // namespace

LookAngles computeLookAngles(const OrbitModel& model, DayNumber clockNow, float offsetDays,
                             float downlinkMHz, float uplinkMHz, int* keplerPasses) {
  clearFloatingPointFlags();
  fenceFloatingPoint(clockNow);
  fenceFloatingPoint(offsetDays);
  fenceFloatingPoint(downlinkMHz);
  fenceFloatingPoint(uplinkMHz);
  int passes = 0;
  const LookAngles a = evaluate(model, clockNow, offsetDays, downlinkMHz, uplinkMHz, passes);
  checkFloatingPoint("position evaluation",
                     {a.azimuthDeg, a.elevationDeg, a.rangeKm, a.rangeRateKmS, a.dopplerKHz,
                      a.subLatitudeDeg, a.subLongitudeDeg, a.heightKm, a.orbitNumber,
                      a.meanAnomaly256});
  if (keplerPasses) *keplerPasses = passes;
  return a;
}

}  // namespace ky
