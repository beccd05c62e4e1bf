// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a satellite's orbit with either model: the classic model's
// first position below the ground, or beyond the set's reach; found the same
// whatever is asked and by whom; none for the sun; nothing before the epoch.
// And what the model in use carries from call to call: the resonance cursor,
// which changes no bit, and UT1, which turns the Earth for SGP4 alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "calendar/unix_seconds.h"
#include "ephemeris/element_epoch.h"
#include "ephemeris/ephemeris.h"
#include "orbit/sun_elements.h"
#include "station/element_reader.h"

namespace ky {
namespace {

const StationPosition kMunich{48.0f, 11.0f, 500};

NamedElementSet setOf(const std::string& name, const std::string& line1, const std::string& line2) {
  return {name, parseElementLines(line1, line2), line1, line2};
}

// The classic model's axes shrink by the decay term until the perigee is
// below the ground, 20.7 days after the epoch.
const NamedElementSet kSlowDecay =
    setOf("SLOW DECAY", "1 99004U 26001A   26001.50000000  .03430000  00000-0  10000-3 0  9999",
          "2 99004  51.6400 100.0000 0005000  90.0000 270.0000 15.50000000 50000");
// A negative decay term: the classic model's orbit grows without end.
const NamedElementSet kGrowing =
    setOf("GROWING", "1 99005U 26001A   26001.50000000 -.05000000  00000-0  10000-3 0  9996",
          "2 99005  51.6400 100.0000 0005000  90.0000 270.0000 15.50000000 50001");
// Drag as strong as a re-entering body's: SGP4 ends it 2.4 days after the
// epoch (the classic model, by its decay term, 12.4 days after it).
const NamedElementSet kReentry =
    setOf("REENTRY", "1 91003U 26040A   26172.25000000  .02786810  00000-0  27816-2 0  9998",
          "2 91003  67.5805 347.8643 0021129 272.3932 320.0289 16.27353945 10004");
const NamedElementSet kMolniya =
    setOf("MOLNIYA", "1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813",
          "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656");

bool sameBits(const LookAngles& a, const LookAngles& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

UtcInstant epochOf(const NamedElementSet& set, ModelChoice choice) { return elementEpochOf(choice, set).value(); }

TEST(OrbitEnd, TheClassicModelEndsAtItsFirstPositionBelowTheGround) {
  const Ephemeris ephemeris = ephemerisFor(ModelChoice::Classic, kMunich, kSlowDecay);
  const UtcInstant epoch = epochOf(kSlowDecay, ModelChoice::Classic);
  // The model looked at every ten seconds from the epoch.
  std::optional<UtcInstant> firstBelow;
  for (std::int64_t t = epoch.unixMillis; !firstBelow; t += 10'000) {
    const ModelLook look = ephemeris.at({t});
    ASSERT_LT(t - epoch.unixMillis, 25 * kMillisPerDay);
    if (!look.ok()) firstBelow = look.failedAt;
  }
  const std::optional<OrbitEnd> end = ephemeris.endBy(plusMillis(epoch, 30 * kMillisPerDay));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->reason, "Classic model: the satellite has decayed");
  EXPECT_TRUE(end->decayed);
  // Asked at ten-second steps the first failure is the end itself; no dip
  // below the ground before it.
  EXPECT_EQ(firstBelow, end->at);
  EXPECT_NEAR(double(end->at.unixMillis - epoch.unixMillis) / double(kMillisPerDay), 20.675, 0.001);
  // The raw model gives a position after it: 1.5 days on its perigee is
  // back above the ground for part of the orbit; none is taken.
  for (std::int64_t t = end->at.unixMillis + 1000; t < end->at.unixMillis + 2 * kMillisPerDay; t += 60'000) {
    const ModelLook look = ephemeris.at({t});
    ASSERT_FALSE(look.ok());
    ASSERT_EQ(look.failedAt, end->at);
  }
}

TEST(OrbitEnd, AnOrbitThatGrowsBeyondItsReachEnds) {
  const Ephemeris ephemeris = ephemerisFor(ModelChoice::Classic, kMunich, kGrowing);
  const UtcInstant epoch = epochOf(kGrowing, ModelChoice::Classic);
  const std::optional<OrbitEnd> end = ephemeris.endBy(plusMillis(epoch, 20 * 365 * kMillisPerDay));
  ASSERT_TRUE(end);
  EXPECT_FALSE(end->decayed);
  EXPECT_EQ(end->reason, "Classic model: the position lies beyond any orbit of the set (decayed?)");
  // Just before it the satellite is within 30 Earth radii, a little after
  // it beyond.
  const ModelLook before = ephemeris.at(plusMillis(end->at, -kMillisPerDay));
  ASSERT_TRUE(before.ok());
  EXPECT_GT(before.angles.heightKm, 20 * 6378.0f);
  EXPECT_LT(before.angles.heightKm, 29 * 6378.0f);
}

// The end does not depend on what was asked first, nor on how many threads
// ask at once.
TEST(OrbitEnd, TheEndIsTheSameHoweverItIsAskedFor) {
  for (const ModelChoice choice : {ModelChoice::Classic, ModelChoice::Sgp4}) {
    SCOPED_TRACE(std::string(nameOf(choice)));
    const UtcInstant epoch = epochOf(kReentry, choice);
    const UtcInstant late = plusMillis(epoch, 40 * kMillisPerDay);
    const std::optional<OrbitEnd> once = ephemerisFor(choice, kMunich, kReentry).endBy(late);
    ASSERT_TRUE(once);
    // Minute by minute from the epoch.
    const Ephemeris stepped = ephemerisFor(choice, kMunich, kReentry);
    std::optional<UtcInstant> seen;
    for (UtcInstant t = epoch; !seen; t = plusMillis(t, 60'000)) seen = stepped.at(t).failedAt;
    EXPECT_EQ(seen, once->at);
    // Four threads at once, from different instants.
    const Ephemeris shared = ephemerisFor(choice, kMunich, kReentry);
    std::vector<std::optional<UtcInstant>> found(4);
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k)
      threads.emplace_back([&, k] {
        for (int day = 40 - k; day >= 0 && !found[std::size_t(k)]; day -= 4)
          found[std::size_t(k)] = shared.at(plusMillis(epoch, day * kMillisPerDay)).failedAt;
      });
    for (std::thread& thread : threads) thread.join();
    for (const std::optional<UtcInstant>& f : found) EXPECT_EQ(f, once->at);
  }
}

TEST(OrbitEnd, TheSunHasNoEndAndNothingIsScannedBeforeTheEpoch) {
  ElementSet sun;
  applySunElementSet(sun);
  const Ephemeris ephemeris = ephemerisFor(ModelChoice::Sgp4, kMunich, sun, "", "");
  const UtcInstant far = instantOfUnixSeconds(unixSecondsOf({2090, 1, 1, 0, 0, 0}));
  EXPECT_FALSE(ephemeris.endBy(far));
  EXPECT_TRUE(ephemeris.at(far).ok());
  // Ten days before the epoch of a set that comes down 20 days after it.
  const Ephemeris decaying = ephemerisFor(ModelChoice::Classic, kMunich, kSlowDecay);
  EXPECT_TRUE(decaying.at(plusMillis(epochOf(kSlowDecay, ModelChoice::Classic), -10 * kMillisPerDay)).ok());
  EXPECT_FALSE(decaying.endBy(epochOf(kSlowDecay, ModelChoice::Classic)));
}

// A cursor carried through a resonant set's evaluations, forward, back by a
// day and across the epoch, changes no bit of any result.
TEST(EphemerisCursor, ChangesNoResultOfAResonantSet) {
  const Ephemeris ephemeris = ephemerisFor(ModelChoice::Sgp4, kMunich, kMolniya);
  const UtcInstant epoch = epochOf(kMolniya, ModelChoice::Sgp4);
  EphemerisCursor cursor;
  for (const double days : {0.0, 1.0, 365.0, 365.01, 364.2, 366.5, 362.0, 400.0, -3.0, -2.5, 10.0}) {
    const UtcInstant t = plusMillis(epoch, std::llround(days * double(kMillisPerDay)));
    const ModelLook with = ephemeris.at(t, &cursor), without = ephemeris.at(t);
    ASSERT_TRUE(with.ok()) << days;
    EXPECT_TRUE(sameBits(with.angles, without.angles)) << days;
  }
}

// UT1 - UTC turns the Earth under SGP4's orbit: 0.4 s move the sub-satellite
// point 0.4 s of the Earth's turn to the west. The classic model takes UT1
// as UTC.
TEST(EphemerisUt1, TurnsTheEarthForSgp4Alone) {
  StationPosition withUt1 = kMunich;
  withUt1.ut1MinusUtcS = 0.4f;
  const UtcInstant t = plusMillis(epochOf(kSlowDecay, ModelChoice::Sgp4), 3 * kMillisPerDay);
  const ModelLook plain = ephemerisFor(ModelChoice::Sgp4, kMunich, kSlowDecay).at(t);
  const ModelLook turned = ephemerisFor(ModelChoice::Sgp4, withUt1, kSlowDecay).at(t);
  ASSERT_TRUE(plain.ok() && turned.ok());
  const double turnDeg = 0.4 * 360.985647 / 86400;
  EXPECT_NEAR(double(plain.angles.subLongitudeDeg) - double(turned.angles.subLongitudeDeg), turnDeg, 2e-5);
  EXPECT_NEAR(plain.angles.subLatitudeDeg, turned.angles.subLatitudeDeg, 1e-6);
  const ModelLook classic = ephemerisFor(ModelChoice::Classic, kMunich, kSlowDecay).at(t);
  EXPECT_TRUE(sameBits(classic.angles, ephemerisFor(ModelChoice::Classic, withUt1, kSlowDecay).at(t).angles));
}

}  // namespace
}  // namespace ky
