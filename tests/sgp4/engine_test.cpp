// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "sgp4/element_lines.h"
#include "sgp4/satellite.h"

namespace ky::sgp4 {
namespace {

// Checks the SGP4 engine for repeatable results, refused input and the choice of model branch. Two
// element lines are read into mean elements, initialise turns these into a satellite or an error,
// and propagate gives the state at a number of minutes from the epoch. The error of initialise has
// to be looked at before its satellite is used. A failed read is recorded here without stopping
// the test, since a function that returns a value cannot use the ASSERT macros.
MeanElements elementsOf(const char* line1, const char* line2) {
  const ElementLinesResult r = readElementLines(line1, line2);
  EXPECT_TRUE(r.ok()) << r.error;
  return r.elements;
}

// A 12-hour resonant set and a 24-hour one: their resonance terms are
// integrated, the state the model once carried from call to call.
MeanElements molniya() {
  return elementsOf("1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813",
                    "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656");
}
// 1.00270176 revolutions a day make a period of about 1436.1 minutes; the set above, with
// 2.00491383, has about 718.2.
MeanElements geostationary() {
  return elementsOf("1 28626U 05008A   06176.46683397 -.00000205  00000-0  10000-3 0  2190",
                    "2 28626   0.0019 286.9433 0000335  13.7918  55.6504  1.00270176  4891");
}

// Compares bits and not values, so 0.0 and -0.0 count as different and a NaN equals the same NaN.
// The fields are taken one by one because padding in the whole struct could differ between equal
// states.
bool sameBits(const TemeState& a, const TemeState& b) {
  return std::memcmp(&a.positionKm, &b.positionKm, sizeof a.positionKm) == 0 &&
         std::memcmp(&a.velocityKmS, &b.velocityKmS, sizeof a.velocityKmS) == 0 && a.error == b.error;
}

TEST(Sgp4Engine, ResultsDependOnTheTimeAloneAndThreadsShareOneSatellite) {
  for (const MeanElements& e : {molniya(), geostationary()}) {
    const InitResult init = initialise(e);
    ASSERT_EQ(init.error, Error::None);
    const Satellite& s = init.satellite;
    // Repeated times on both sides of the epoch: a state left behind by one call would show when
    // 4000 or -2500 comes round again.
    const std::vector<double> times = {4000.0, -2500.0, 4000.0, 10.0, 9000.0, -2500.0, 4000.0};
    std::vector<TemeState> alone;
    for (double t : times) {
      // A new satellite for each time, so no earlier call can have touched the reference result.
      const InitResult fresh = initialise(e);
      alone.push_back(propagate(fresh.satellite, t));
    }
    // In any order on one satellite, the same bits as each on a fresh one.
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_TRUE(sameBits(propagate(s, times[i]), alone[i])) << times[i];

    std::vector<std::thread> threads;
    // One counter for each thread, made before the threads start, so they need no lock. The counts
    // are checked after the join.
    std::vector<int> mismatches(4, 0);
    for (std::size_t k = 0; k < 4; ++k)
      threads.emplace_back([&, k] {
        for (int round = 0; round < 200; ++round)
          for (std::size_t i = 0; i < times.size(); ++i) {
            // Each thread starts one place further on: at i = 0 the four ask for 4000, -2500, 4000
            // and 10 minutes, so different times are computed side by side.
            const std::size_t j = (i + k) % times.size();
            mismatches[k] += !sameBits(propagate(s, times[j]), alone[j]);
          }
      });
    for (auto& t : threads) t.join();
    for (int m : mismatches) EXPECT_EQ(m, 0);
  }
}

// A cursor only spares integration steps: forward, back, across the epoch
// and from one satellite to the other, every result keeps its bits.
TEST(Sgp4Engine, AResonanceCursorChangesNoResult) {
  const InitResult a = initialise(molniya()), b = initialise(geostationary());
  ASSERT_EQ(a.error, Error::None);
  ASSERT_EQ(b.error, Error::None);
  // Shared by all the runs below and not reset between satellites, so it arrives at each one
  // holding the place of another.
  ResonanceCursor cursor;
  std::vector<double> times;
  // 97.5 does not divide the 720-minute integration step, so the times fall at many different
  // places within a step.
  for (double t = 0; t <= 20 * 1440; t += 97.5) times.push_back(t);
  // Long jumps and changes of sign, then times on and just beside multiples of 720, where an error
  // of one step would show.
  for (double t : {30000.0, 1000.0, -50.0, -8000.0, -7000.0, 700.0, 720.0, 1440.0, 1439.0}) times.push_back(t);
  for (const Satellite* s : {&a.satellite, &b.satellite, &a.satellite})
    for (double t : times) EXPECT_TRUE(sameBits(propagate(*s, t, &cursor), propagate(*s, t))) << t;
}

TEST(Sgp4Engine, ElementSetsTheModelCannotCarryAreRefused) {
  struct Case {
    const char* what;
    void (*change)(MeanElements&);
    Error error;
  };
  // The NaN case matters because every ordered comparison with NaN is false: a check written as
  // "not above zero" catches it, one written as "zero or below" does not.
  const Case cases[] = {
      {"eccentricity 1", [](MeanElements& e) { e.eccentricity = 1.0; }, Error::EccentricityOutOfRange},
      {"eccentricity -0.1", [](MeanElements& e) { e.eccentricity = -0.1; }, Error::EccentricityOutOfRange},
      {"mean motion 0", [](MeanElements& e) { e.meanMotionRevPerDay = 0; }, Error::MeanMotionNotPositive},
      {"mean motion NaN", [](MeanElements& e) { e.meanMotionRevPerDay = std::nan(""); }, Error::MeanMotionNotPositive},
      // An orbit inside the Earth: 18 revolutions a day is under 6200 km.
      {"inside the Earth", [](MeanElements& e) { e.meanMotionRevPerDay = 18.0; }, Error::Decayed},
  };
  for (const Case& c : cases) {
    // Read afresh for each case, so that one change does not carry over to the next and the
    // changed field alone causes the error.
    MeanElements e = elementsOf("1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753",
                                "2 00005  34.2682 348.7242 0001000 331.7664  19.3264 10.82419157413666");
    c.change(e);
    EXPECT_EQ(initialise(e).error, c.error) << c.what;
  }
}

TEST(Sgp4Engine, TimesBeyondACenturyOrNotFiniteAreErrors) {
  const InitResult init = initialise(geostationary());
  ASSERT_EQ(init.error, Error::None);
  // 1e8 minutes are about 190 years. The set itself is sound, so the error belongs to the single
  // call and not to the satellite.
  for (double t : {std::nan(""), std::numeric_limits<double>::infinity(), 1e8, -1e8})
    EXPECT_EQ(propagate(init.satellite, t).error, Error::TimeOutOfRange) << t;
  // Ninety years of 720-minute resonance steps are still computed.
  EXPECT_EQ(propagate(init.satellite, 90 * 365.25 * 1440).error, Error::None);
}

TEST(Sgp4Engine, EveryErrorHasItsOwnShortMessage) {
  std::set<std::string> seen;
  // Listed by hand: a new error value has to be added here to be checked.
  for (Error e : {Error::EccentricityOutOfRange, Error::MeanMotionNotPositive, Error::MeanEccentricityOutOfRange,
                  Error::MeanMotionBelowZero, Error::PerturbedEccentricityOutOfRange, Error::SemiLatusRectumBelowZero,
                  Error::Decayed, Error::TimeOutOfRange, Error::NumericalFailure}) {
    const std::string text = messageOf(e);
    // A search from the end that may only match at position 0 is a test for the prefix.
    EXPECT_EQ(text.rfind("SGP4: ", 0), 0u) << text;
    EXPECT_LE(text.size(), 70u) << text;  // fits the status row
    EXPECT_TRUE(seen.insert(text).second) << text;
  }
}

TEST(Sgp4Engine, DeepSpaceFromAPeriodOf225MinutesAndSimplifiedDragUnder220Km) {
  struct Case {
    const char* line2;
    bool deepSpace, simplifiedDrag;
  };
  const char* line1 = "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753";
  // 6.5 revolutions a day are a period of 221.5 minutes and 6.3 are 228.6, on either side of the
  // limit. Deep space sets simplifiedDrag as well, although the second orbit lies far above 220
  // km.
  for (const Case& c : {
           Case{"2 00005  34.2682 348.7242 0001000 331.7664  19.3264  6.50000000413666", false, false},
           Case{"2 00005  34.2682 348.7242 0001000 331.7664  19.3264  6.30000000413666", true, true},
           // Perigees of about 234 km and 205 km.
           Case{"2 00005  34.2682 348.7242 0500000 331.7664  19.3264 14.95000000413666", false, false},
           Case{"2 00005  34.2682 348.7242 0500000 331.7664  19.3264 15.05000000413666", false, true},
       }) {
    std::string line2 = c.line2;
    // The last column holds the checksum digit, which depends on the digits varied between the
    // cases, so it is worked out for each line.
    line2[68] = char('0' + elementLineChecksum(line2));
    const InitResult init = initialise(elementsOf(line1, line2.c_str()));
    ASSERT_EQ(init.error, Error::None) << c.line2;
    EXPECT_EQ(init.satellite.deepSpace, c.deepSpace) << c.line2;
    EXPECT_EQ(init.satellite.simplifiedDrag, c.simplifiedDrag) << c.line2;
  }
}

}  // namespace
}  // namespace ky::sgp4
