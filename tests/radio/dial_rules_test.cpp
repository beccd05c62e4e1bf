// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/dial_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ky {
namespace {

// One row of the table below: a reading, what it is judged against and the verdict. A baselineHz
// of 0 stands for no frequency set yet.
struct JudgedReading {
  const char* what;
  double readingHz;
  double baselineHz;
  DialWindow window;
  DialReading expected;
  // Last and defaulted, so rows without a Doppler track can leave it out. The tolerance widens its
  // ends: with the track up to setHz + 17 and 10 Hz of tolerance, setHz + 25 is still AsSet, setHz
  // + 40 is Tuned.
  DialWindow track{};
};

// The rows also pin which rule wins. An implausible reading is Ignored even with nothing set (1e40
// against 0), while a plausible 145e6 gives NotSet. A reading equal to the baseline is AsSet even
// outside the window.
TEST(DialRules, AReadingIsATurnOnlyAgainstAFrequencySetInTheWindowAndNotTheOtherVfo) {
  // The tolerance is inclusive: 10 Hz off is AsSet, 10.5 is Tuned. transmitHz lies some 289 MHz
  // from setHz, so a reading near it would be Ignored as too far if it were not matched to the
  // other VFO.
  const double setHz = 435301234, transmitHz = 145899876, toleranceHz = 10;
  const double inf = std::numeric_limits<double>::infinity();
  const DialWindow none{};
  // A window replaces the 100 kHz reach used without one: 435249000 is only 52234 Hz below setHz,
  // yet Ignored for being under the low edge. The edge itself still counts as inside.
  const DialWindow passband{435250000, 435400000};
  const JudgedReading cases[] = {
      {"as set", setHz, setHz, none, DialReading::AsSet},
      {"within the tolerance", setHz + 10, setHz, none, DialReading::AsSet},
      {"just beyond the tolerance", setHz + 10.5, setHz, none, DialReading::Tuned},
      {"tuned up", setHz + 5000, setHz, none, DialReading::Tuned},
      {"tuned down", setHz - 5000, setHz, none, DialReading::Tuned},
      {"100 kHz away without a window", setHz + 100e3, setHz, none, DialReading::Tuned},
      {"further without a window", setHz - 100.1e3, setHz, none, DialReading::Ignored},
      {"inside the window", 435399000, setHz, passband, DialReading::Tuned},
      {"at the window's low edge", 435250000, setHz, passband, DialReading::Tuned},
      {"just past the window", 435400001, setHz, passband, DialReading::Ignored},
      {"below the window, though near", 435249000, setHz, passband, DialReading::Ignored},
      {"as set outside the window", 435200000, 435200000, passband, DialReading::AsSet},
      {"the other VFO's frequency", transmitHz + 3, setHz, none, DialReading::OtherVfo},
      {"nothing set yet", 145e6, 0, none, DialReading::NotSet},
      {"farther than any transponder", setHz + 1.5e6, setHz, none, DialReading::Ignored},
      {"not a number", std::nan(""), setHz, none, DialReading::Ignored},
      {"infinite", inf, setHz, none, DialReading::Ignored},
      {"minus infinite", -inf, 0, none, DialReading::Ignored},
      {"1e300", 1e300, setHz, none, DialReading::Ignored},
      {"1e40, with nothing set", 1e40, 0, none, DialReading::Ignored},
      {"zero", 0, setHz, none, DialReading::Ignored},
      {"negative", -setHz, setHz, none, DialReading::Ignored},
      {"below 100 kHz", 99e3, 0, none, DialReading::Ignored},
      {"above 300 GHz", 301e9, 0, none, DialReading::Ignored},
      // Another program following the same satellite sets the dial a little
      // behind or ahead on the Doppler shift's track: no turn.
      {"on the track, behind", setHz - 150, setHz, none, DialReading::AsSet, {setHz - 160, setHz + 17}},
      {"on the track, a step ahead", setHz + 25, setHz, none, DialReading::AsSet, {setHz - 160, setHz + 17}},
      {"off the track", setHz + 40, setHz, none, DialReading::Tuned, {setHz - 160, setHz + 17}},
  };
  // The baseline, transmit frequency and tolerance are neighbouring doubles given by position:
  // swapped, they would still compile.
  for (const JudgedReading& c : cases)
    EXPECT_EQ(judgeDial(c.readingHz, {c.baselineHz, transmitHz, toleranceHz, c.window, c.track}), c.expected)
        << c.what;
}

// The floor keeps a small or zero step from making a reading a few hertz off count as a turn.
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

// The step is inclusive in both directions. A step of 0 needs care: a bare "moved by at least the
// step" would hold for no movement too, and repeat an unchanged command.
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
