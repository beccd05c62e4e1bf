// SPDX-License-Identifier: GPL-3.0-or-later
// The way each rotator takes real passes, found with the classic orbit model
// as tracking finds them, of the ISS and a sun-synchronous satellite
// (support/pass_elements.h), from stations in both hemispheres.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "orbit/instant_look_angles.h"
#include "orbit/orbit_model.h"
#include "pointing/pass_look_ahead.h"
#include "pointing/pass_plan.h"
#include "support/pass_elements.h"

namespace ky {
namespace {

enum class Satellite { Iss, SunSynchronous };

constexpr RotatorLimits kOneTurn{0, 360, 0, 90};
constexpr RotatorLimits kOverlap450{0, 450, 0, 90};
constexpr RotatorLimits kSouthStop{-180, 180, 0, 90};
constexpr RotatorLimits kElevationTo180{0, 360, 0, 180};

struct RealPass {
  const char* what;
  Satellite satellite;
  float latitudeDeg, longitudeDeg;
  std::int64_t aosUnixSeconds;  // the pass is looked for from two minutes before
  RotatorLimits limits;
  float beamwidthDeg;
  PassWay way;
  double offTargetSeconds;  // at 6 degrees a second on each axis
};

PassSamples passOf(const RealPass& p) {
  const ElementSet elements = p.satellite == Satellite::Iss ? issOf2018() : sunSynchronousOf2026();
  const OrbitModel model = computeOrbitModel({p.latitudeDeg, p.longitudeDeg, 0}, elements);
  const LookAt sky = [model](UtcInstant t) { return classicLookAnglesAt(model, t); };
  return samplePassAhead(sky, UtcInstant{(p.aosUnixSeconds - 120) * 1000});
}

TEST(RealPassPlan, EachRotatorTakesEachPassTheWayLeastOffTheSatellite) {
  const RealPass passes[] = {
      // 65.05 N 75.9 W, 2026-06-21 09:34: AOS 20, 79 degrees, due south at 56
      // degrees, LOS 198.5, 18.5 past the south stop; its last three minutes
      // creep from 195.6 to 198.5 below 15 degrees. Held at the stop it is 15
      // to 18.5 degrees off all that while: with a 30-degree beam one swing
      // high on the way up (at 62 degrees of azimuth, 73 of elevation) to the
      // far side of the stop, where the top is waited for, costs least; with
      // a 40-degree beam the stop costs nothing.
      {"18.5 past the south stop, 30-degree beam", Satellite::SunSynchronous, 65.05f, -75.9f, 1782034457,
       kSouthStop, 30, PassWay::Plain, 26},
      {"18.5 past the south stop, 40-degree beam", Satellite::SunSynchronous, 65.05f, -75.9f, 1782034457,
       kSouthStop, 40, PassWay::AtStop, 0},
      // 35 S 150 E, 2018-01-21 22:52: AOS 284.5, 23 degrees, LOS 142.6, due
      // south at 19 degrees and 37 past it: one swing.
      {"southern: 37 past the south stop", Satellite::Iss, -35, 150, 1516575169, kSouthStop, 30, PassWay::Plain,
       51},
      // The ISS from 45 N 10 E, 2018-01-21 00:42: AOS 299, across north at 33
      // degrees, LOS 94.
      {"one turn from north swings at north", Satellite::Iss, 45, 10, 1516495341, kOneTurn, 30, PassWay::Plain, 48},
      {"450 degrees: through the overlap, 4 past it at LOS", Satellite::Iss, 45, 10, 1516495341, kOverlap450, 30,
       PassWay::Overlap, 0},
      {"elevation to 180: a 34-degree pass flips", Satellite::Iss, 45, 10, 1516495341, kElevationTo180, 30,
       PassWay::Flip, 0},
      // 45 N 10 E, 2018-01-22 01:26: AOS 299.5, 84.8 degrees across north at
      // the top, LOS 119.8, 29.8 past 450: one swing early, where the pass
      // climbs at 323 degrees, and the last of the way to north waited at 0,
      // near the top.
      {"450 degrees: 29.8 past the overlap", Satellite::Iss, 45, 10, 1516584393, kOverlap450, 30, PassWay::Plain, 0},
      // 20 S 110 W, 2018-01-21 13:27: AOS 350.9, 17 degrees, LOS 119.3, 29.3
      // past 450: counted from 0 at north, held there 9 degrees short at AOS
      // until the satellite comes round.
      {"southern: 29.3 past the overlap", Satellite::Iss, -20, -110, 1516541278, kOverlap450, 30, PassWay::AtStop,
       0},
      // 35 S 150 E, 2018-01-21 21:16: AOS 335, 30 degrees, LOS 122.4, 32 past
      // 450, its last 32 degrees low and slow: into the overlap and one swing
      // round.
      {"southern: 32 past the overlap", Satellite::Iss, -35, 150, 1516569377, kOverlap450, 30, PassWay::Overlap,
       49},
      // High passes with the elevation to 180: over the top.
      {"81.8 degrees", Satellite::Iss, 45, 10, 1516566953, kElevationTo180, 30, PassWay::OverTop, 0},
      {"84.8 degrees", Satellite::Iss, 45, 10, 1516584393, kElevationTo180, 30, PassWay::OverTop, 0},
      {"87.3 degrees", Satellite::Iss, 45, 30, 1516816938, kElevationTo180, 30, PassWay::OverTop, 0},
      {"88.9 degrees from Oulu", Satellite::SunSynchronous, 65.05f, 25.5f, 1783393363, kElevationTo180, 30,
       PassWay::OverTop, 0},
      {"southern: 87.6 degrees", Satellite::Iss, -35, -170, 1516647225, kElevationTo180, 30, PassWay::OverTop, 0},
      {"southern: 88.3 degrees", Satellite::SunSynchronous, -35, -130, 1782042232, kElevationTo180, 30,
       PassWay::OverTop, 0},
      // Over the top an 81.8-degree pass is 8 degrees off at the top: a
      // 10-degree beam flips it instead, the azimuth lagging at the top but
      // inside the beam at that height.
      {"81.8 degrees, 10-degree beam", Satellite::Iss, 45, 10, 1516566953, kElevationTo180, 10, PassWay::Flip, 0},
  };
  for (const RealPass& p : passes) {
    const PassSamples samples = passOf(p);
    ASSERT_FALSE(samples.empty()) << p.what;
    ASSERT_NEAR(double(samples.front().instant.unixMillis) / 1000, double(p.aosUnixSeconds), 2) << p.what;
    const PassPlan plan = planPass(samples, {p.limits, 0}, {p.beamwidthDeg, 6, 6});
    EXPECT_STREQ(passWayLabel(plan.way), passWayLabel(p.way)) << p.what;
    EXPECT_NEAR(plan.offTargetSeconds, p.offTargetSeconds, 2) << p.what;
  }
}

}  // namespace
}  // namespace ky
