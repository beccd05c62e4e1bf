#include "orbit/look_angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "orbit/orbit_model.h"
#include "orbit/sun_elements.h"
#include "orbit/time_base.h"

namespace ky {
namespace {

StationSettings oulu() {
  StationSettings s;
  s.latitudeDeg = 65.05f;
  s.longitudeDeg = 25.50f;
  s.heightM = 0;
  s.downlinkMHz = 437.8f;
  s.uplinkMHz = 145.99f;
  return s;
}

ElementSet workedExampleElements() {
  ElementSet e;
  e.epochYear = 2026;
  e.epochDay = 1.5f;
  e.decayRevPerDay2 = 0.0001f;
  e.inclinationDeg = 51.64f;
  e.raanDeg = 100.0f;
  e.eccentricity = 0.0005f;
  e.argPerigeeDeg = 90.0f;
  e.meanAnomalyDeg = 270.0f;
  e.meanMotionRevPerDay = 15.5f;
  e.epochOrbit = 50000;
  return e;
}

// A printed figure: the value must round to it, so the tolerance is half a
// unit of its last digit.
struct Figure {
  const char* name;
  float LookAngles::*field;
  double printed;
  int decimals;
};

void expectFigures(const LookAngles& a, const std::vector<Figure>& figures) {
  for (const Figure& f : figures) {
    const double tolerance = 0.5 * std::pow(10.0, -f.decimals);
    EXPECT_NEAR(a.*(f.field), f.printed, tolerance) << f.name;
  }
}

LookAngles at(const StationSettings& s, const ElementSet& e, ClockReading clock, int* passes) {
  return computeLookAngles(computeOrbitModel(s, e), dayNumberOf(clock), 0, s.downlinkMHz, s.uplinkMHz,
                           passes);
}

TEST(LookAngles, WorkedExampleComesOutToEveryPrintedDigit) {
  int passes = 0;
  const LookAngles a = at(oulu(), workedExampleElements(), {2026, 1, 2, 3, 51, 0}, &passes);
  expectFigures(a, {{"azimuthDeg", &LookAngles::azimuthDeg, 187.04, 2},
                    {"elevationDeg", &LookAngles::elevationDeg, 8.74, 2},
                    {"rangeKm", &LookAngles::rangeKm, 1592.5, 1},
                    {"rangeRateKmS", &LookAngles::rangeRateKmS, -0.946, 3},
                    {"dopplerKHz", &LookAngles::dopplerKHz, 1.842, 3},
                    {"subLatitudeDeg", &LookAngles::subLatitudeDeg, 51.58, 2},
                    {"subLongitudeDeg", &LookAngles::subLongitudeDeg, 22.88, 2},
                    {"heightKm", &LookAngles::heightKm, 413.3, 1}});
  EXPECT_EQ(a.orbitNumber, 50010);
  EXPECT_EQ(a.meanAnomaly256, 252);
  EXPECT_EQ(passes, 2);
}

TEST(LookAngles, SunAtMidsummerNoon) {
  StationSettings s = oulu();
  int passes = 0;
  const LookAngles a = at(s, sunElementSet(), {2026, 6, 21, 10, 0, 0}, &passes);
  expectFigures(a, {{"azimuthDeg", &LookAngles::azimuthDeg, 174.29, 2},
                    {"elevationDeg", &LookAngles::elevationDeg, 48.19, 2},
                    {"subLatitudeDeg", &LookAngles::subLatitudeDeg, 23.44, 2},
                    {"subLongitudeDeg", &LookAngles::subLongitudeDeg, 29.64, 2},
                    {"rangeKm", &LookAngles::rangeKm, 2153597, 0}});
  EXPECT_EQ(a.meanAnomaly256, 118);
  EXPECT_EQ(passes, 1);
}

TEST(LookAngles, SunAtMidwinterNoon) {
  const LookAngles a = at(oulu(), sunElementSet(), {2026, 12, 21, 10, 0, 0}, nullptr);
  expectFigures(a, {{"azimuthDeg", &LookAngles::azimuthDeg, 176.05, 2},
                    {"elevationDeg", &LookAngles::elevationDeg, 1.28, 2},
                    {"subLatitudeDeg", &LookAngles::subLatitudeDeg, -23.44, 2}});
}

}  // namespace
}  // namespace ky
