// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/dial_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ky {
namespace {

struct JudgedReading {
  const char* what;
  double readingHz;
  double baselineHz;
  DialReading expected;
};

TEST(DialRules, AReadingIsAsSetTunedOrLeftOut) {
  const double setHz = 435301234, transmitHz = 145899876, toleranceHz = 10;
  const double inf = std::numeric_limits<double>::infinity();
  const JudgedReading cases[] = {
      {"as set", setHz, setHz, DialReading::AsSet},
      {"within the tolerance", setHz + 10, setHz, DialReading::AsSet},
      {"just beyond the tolerance", setHz + 10.5, setHz, DialReading::Tuned},
      {"tuned up", setHz + 5000, setHz, DialReading::Tuned},
      {"tuned down", setHz - 5000, setHz, DialReading::Tuned},
      {"the transmit frequency shown while transmitting", transmitHz + 3, setHz, DialReading::AsSet},
      {"nothing set yet", 145e6, 0, DialReading::AsSet},
      {"farther than any transponder", setHz + 1.5e6, setHz, DialReading::Ignored},
      {"not a number", std::nan(""), setHz, DialReading::Ignored},
      {"infinite", inf, setHz, DialReading::Ignored},
      {"minus infinite", -inf, 0, DialReading::Ignored},
      {"1e300", 1e300, setHz, DialReading::Ignored},
      {"1e40, with nothing set", 1e40, 0, DialReading::Ignored},
      {"zero", 0, setHz, DialReading::Ignored},
      {"negative", -setHz, setHz, DialReading::Ignored},
      {"below 100 kHz", 99e3, 0, DialReading::Ignored},
      {"above 300 GHz", 301e9, 0, DialReading::Ignored},
  };
  for (const JudgedReading& c : cases)
    EXPECT_EQ(judgeDial(c.readingHz, c.baselineHz, transmitHz, toleranceHz), c.expected) << c.what;
}

TEST(DialRules, TheToleranceIsTheStepButNotBelowTenHertz) {
  EXPECT_EQ(dialToleranceHz(100), 100);
  EXPECT_EQ(dialToleranceHz(3), 10);
  EXPECT_EQ(dialToleranceHz(0), 10);
}

struct RetuneCase {
  const char* what;
  double commandHz, newHz, stepHz;
  bool retuned;
};

TEST(DialRules, AFrequencyIsCommandedAgainOnceItMovedByAStep) {
  const RetuneCase cases[] = {
      {"less than a step", 435000000, 435000009, 10, false},
      {"exactly one step up", 435000000, 435000010, 10, true},
      {"exactly one step down", 435000000, 434999990, 10, true},
      {"more than a step", 435000000, 435000025, 10, true},
      {"no change with a step of 0", 435000000, 435000000, 0, false},
      {"any change with a step of 0", 435000000, 435000001, 0, true},
      {"the first command", 0, 435000000, 10, true},
  };
  for (const RetuneCase& c : cases) EXPECT_EQ(retunes(c.commandHz, c.newHz, c.stepHz), c.retuned) << c.what;
}

}  // namespace
}  // namespace ky
