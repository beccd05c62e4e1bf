// SPDX-License-Identifier: GPL-3.0-or-later
#include "ephemeris/ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "calendar/unix_seconds.h"
#include "orbit/instant_look_angles.h"
#include "orbit/orbit_constants.h"
#include "orbit/orbit_failure.h"
#include "orbit/sun_elements.h"
#include "orbit/time_base.h"
#include "sgp4/element_lines.h"
#include "sgp4/sgp4_look_angles.h"
#include "station/element_reader.h"
#include "support/oulu_station.h"

namespace ky {
namespace {

const StationPosition kOulu{65.05f, 25.5f, 10};

bool sameBits(const LookAngles& a, const LookAngles& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The sets of tests/data/ephemeris/model_sets.tle by name: a low orbit, one
// that decays within a day of its epoch under SGP4, one whose line 1 has a
// wrong checksum, one without mean motion, and a 12-hour resonant one.
struct Lines {
  std::string line1, line2;
};
const std::map<std::string, Lines>& modelSets() {
  static const std::map<std::string, Lines> sets = [] {
    std::map<std::string, Lines> read;
    std::ifstream in(std::string(KY_TEST_DATA) + "/ephemeris/model_sets.tle");
    for (std::string name, line1, line2; std::getline(in, name) && std::getline(in, line1) && std::getline(in, line2);)
      read[name] = {line1, line2};
    return read;
  }();
  return sets;
}

Ephemeris sgp4Of(const std::string& name) {
  const Lines& lines = modelSets().at(name);
  return ephemerisFor(ModelChoice::Sgp4, kOulu, parseElementLines(lines.line1, lines.line2), lines.line1, lines.line2);
}

UtcInstant at(const ClockReading& reading, std::int64_t millis = 0) {
  return plusMillis(instantOfUnixSeconds(unixSecondsOf(reading)), millis);
}

TEST(ModelChoice, OnlySgp4InTheSettingsSelectsIt) {
  const struct {
    const char* setting;
    ModelChoice choice;
  } cases[] = {{"", ModelChoice::Classic},       {"SGP4", ModelChoice::Sgp4},     {"sgp4", ModelChoice::Classic},
               {"SGP4 ", ModelChoice::Classic},  {"classic", ModelChoice::Classic}};
  for (const auto& c : cases) EXPECT_EQ(modelChoiceOf(c.setting), c.choice) << '"' << c.setting << '"';
  for (const ModelChoice choice : {ModelChoice::Classic, ModelChoice::Sgp4})
    EXPECT_EQ(modelChoiceOf(settingOf(choice)), choice);
  EXPECT_EQ(settingOf(ModelChoice::Classic), "");
  EXPECT_EQ(nameOf(ModelChoice::Classic), "classic");
  EXPECT_EQ(nameOf(ModelChoice::Sgp4), "SGP4");
}

// The classic model behind the ephemeris is the classic model as it was: at
// an instant, at a search step (the 32-bit sum of minute steps), and its
// mean motion, each to the bit.
TEST(Ephemeris, TheClassicModelGivesItsFiguresToTheBit) {
  const StationSettings station = workedExampleStation();
  const ElementSet elements = workedExampleElements();
  const OrbitModel model = computeOrbitModel(stationPosition(station), elements);
  const Ephemeris ephemeris = ephemerisFor(ModelChoice::Classic, stationPosition(station), elements, "1 x", "2 x");
  EXPECT_EQ(ephemeris.model(), ModelChoice::Classic);
  EXPECT_EQ(ephemeris.failure(), "");
  for (const std::int64_t millis : {0, 1, 499, 86'399'999}) {
    const UtcInstant instant = at({2026, 1, 2, 3, 51, 0}, millis);
    const ModelLook look = ephemeris.at(instant);
    EXPECT_TRUE(look.ok());
    EXPECT_TRUE(sameBits(look.angles, classicLookAnglesAt(model, instant))) << millis;
    EXPECT_TRUE(sameBits(ephemeris.anglesAt(instant), look.angles));
  }
  const DayNumber start = dayNumberOf({2026, 1, 2, 3, 51, 0});
  float offsetDays = 0;
  for (int step = 0; step < 3000; ++step, offsetDays += 0.000694444461f) {
    if (step % 997 != 0) continue;
    EXPECT_TRUE(sameBits(ephemeris.atSearchStep(start, offsetDays).angles,
                         computeLookAngles(model, start, offsetDays)))
        << step;
  }
  EXPECT_EQ(ephemeris.meanMotionRevPerDay(), float(double(model.meanMotionRadPerDay) / (2 * double(kPi))));
  // A meaningless set fails as it always did.
  ElementSet still = elements;
  still.meanMotionRevPerDay = 0;
  EXPECT_THROW(ephemerisFor(ModelChoice::Classic, kOulu, still, "", ""), OrbitFailure);
}

// SGP4 behind the ephemeris is the engine at the exact instant; a search
// step is the instant of the clock reading plus the offset to the
// millisecond; the finders' function carries the resonance on and gives the
// same figures to the bit, forwards and back.
TEST(Ephemeris, Sgp4IsTheEngineAtTheInstant) {
  for (const char* name : {"KYSAT-LOW", "MOLNIYA"}) {
    SCOPED_TRACE(name);
    const Lines& lines = modelSets().at(name);
    const sgp4::InitResult init = sgp4::initialise(sgp4::readElementLines(lines.line1, lines.line2).elements);
    const sgp4::Station station = sgp4::stationOnWgs84(kOulu.latitudeDeg, kOulu.longitudeDeg, kOulu.heightM);
    const Ephemeris ephemeris = sgp4Of(name);
    EXPECT_EQ(ephemeris.model(), ModelChoice::Sgp4);
    EXPECT_EQ(ephemeris.failure(), "");
    const auto engineAt = [&](UtcInstant instant) {
      return sgp4::lookAnglesAt(init.satellite, station, instant).angles;
    };
    const std::function<LookAngles(UtcInstant)> lookAt = lookAtOf(ephemeris);
    for (const std::int64_t millis : {0LL, 1LL, 5'000'123LL, 9LL * 86'400'000, 2LL * 86'400'000}) {
      const UtcInstant instant = at({2026, 6, 21, 0, 0, 0}, millis);
      const ModelLook look = ephemeris.at(instant);
      ASSERT_TRUE(look.ok()) << look.failure;
      EXPECT_TRUE(sameBits(look.angles, engineAt(instant))) << millis;
      EXPECT_TRUE(sameBits(lookAt(instant), look.angles)) << millis;
    }
    const ClockReading reading{2026, 6, 21, 10, 0, 7};
    float offsetDays = 0;
    for (int step = 0; step <= 1440; ++step, offsetDays += 0.000694444461f) {
      if (step % 480 != 0) continue;
      const std::int64_t millis = std::llround(double(offsetDays) * 86'400'000.0);
      EXPECT_TRUE(sameBits(ephemeris.atSearchStep(dayNumberOf(reading), offsetDays).angles,
                           engineAt(at(reading, millis))))
          << step;
    }
  }
  EXPECT_FLOAT_EQ(sgp4Of("KYSAT-LOW").meanMotionRevPerDay(), 15.5f);
}

// The sun has no element lines: it keeps its own model whatever the choice.
TEST(Ephemeris, TheSunKeepsItsOwnModel) {
  ElementSet sun;
  applySunElementSet(sun);
  const OrbitModel model = computeOrbitModel(kOulu, sun);
  const Ephemeris ephemeris = ephemerisFor(ModelChoice::Sgp4, kOulu, sun, "", "");
  EXPECT_EQ(ephemeris.model(), ModelChoice::Classic);
  const UtcInstant instant = at({2026, 6, 21, 10, 0, 0});
  EXPECT_TRUE(sameBits(ephemeris.at(instant).angles, classicLookAnglesAt(model, instant)));
  EXPECT_EQ(modelInUse(ModelChoice::Sgp4, ""), ModelChoice::Classic);
  EXPECT_EQ(modelInUse(ModelChoice::Sgp4, "1 25544U"), ModelChoice::Sgp4);
  EXPECT_EQ(modelInUse(ModelChoice::Classic, "1 25544U"), ModelChoice::Classic);
}

// What SGP4 refuses comes back as a line to show, never as an exception of
// the evaluation or as figures: a set it cannot read or will not take fails
// every evaluation with that line; one that decays fails from the time the
// engine finds it decayed on. The finders' forms throw OrbitFailure with it.
TEST(Ephemeris, Sgp4FailuresAreLinesToShow) {
  const struct {
    const char* set;
    const char* failure;  // from the set-up
  } refused[] = {{"KYSAT-BADSUM", "SGP4: line 1 checksum is 0, its columns add up to 7"},
                 {"KYSAT-STILL", "SGP4: the element set's mean motion is not above 0"}};
  const UtcInstant epoch = at({2026, 6, 21, 0, 0, 0});
  for (const auto& c : refused) {
    SCOPED_TRACE(c.set);
    const Ephemeris ephemeris = sgp4Of(c.set);
    EXPECT_EQ(ephemeris.failure(), c.failure);
    const ModelLook look = ephemeris.at(epoch);
    EXPECT_EQ(look.failure, c.failure);
    EXPECT_TRUE(sameBits(look.angles, LookAngles{}));
    EXPECT_EQ(ephemeris.atSearchStep(dayNumberOf({2026, 6, 21, 0, 0, 0}), 0).failure, c.failure);
    try {
      ephemeris.anglesAt(epoch);
      ADD_FAILURE() << "no OrbitFailure";
    } catch (const OrbitFailure& failure) {
      EXPECT_STREQ(failure.what(), c.failure);
    }
    EXPECT_THROW(lookAtOf(ephemeris)(epoch), OrbitFailure);
  }

  const Ephemeris decaying = sgp4Of("KYSAT-DECAY");
  EXPECT_EQ(decaying.failure(), "");
  EXPECT_TRUE(decaying.at(epoch).ok());
  const UtcInstant dayLater = plusMillis(epoch, kMillisPerDay);
  const ModelLook late = decaying.at(dayLater);
  EXPECT_EQ(late.failure, "SGP4: the mean eccentricity has left 0 to 1 (orbit decaying)");
  EXPECT_TRUE(sameBits(late.angles, LookAngles{}));
  EXPECT_THROW(lookAtOf(decaying)(dayLater), OrbitFailure);
  EXPECT_TRUE(decaying.at(epoch).ok());  // nothing is kept from the failed call
}

}  // namespace
}  // namespace ky
