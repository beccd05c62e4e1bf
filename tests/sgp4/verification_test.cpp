// SPDX-License-Identifier: GPL-3.0-or-later
// The engine against the published verification sets of the 2006 revision of
// Spacetrack Report No. 3 and the states they give (the files that Debian's
// python3-sgp4 installs, read in place).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sgp4/checksum_bypass.h"
#include "sgp4/element_lines.h"
#include "sgp4/satellite.h"

namespace ky::sgp4 {
namespace {

const std::string kFolder = KY_SGP4_VERIFICATION_DIR;

struct VerificationSet {
  std::string line1, line2;
  double startMin = 0, stopMin = 0, stepMin = 0;
};

// One expected state: minutes since epoch, TEME position (km), velocity (km/s).
struct ExpectedState {
  double minutes;
  double r[3], v[3];
};

std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Line 1 and line 2 of each set; line 2 goes on after column 69 with the
// start, stop and step of its run in minutes.
std::vector<VerificationSet> readSets() {
  const std::vector<std::string> lines = linesOf(kFolder + "/SGP4-VER.TLE");
  std::vector<VerificationSet> sets;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].rfind("1 ", 0) != 0 || lines[i + 1].rfind("2 ", 0) != 0) continue;
    VerificationSet s{lines[i], lines[i + 1]};
    std::istringstream run(lines[i + 1].substr(69));
    run >> s.startMin >> s.stopMin >> s.stepMin;
    sets.push_back(s);
    ++i;
  }
  return sets;
}

// The states of each set, in the order of the sets: a line "<number> xx"
// begins a set's block.
std::vector<std::vector<ExpectedState>> readStates() {
  std::vector<std::vector<ExpectedState>> blocks;
  for (const std::string& line : linesOf(kFolder + "/tcppver.out")) {
    if (line.find("xx") != std::string::npos) {
      blocks.emplace_back();
      continue;
    }
    std::istringstream fields(line);
    ExpectedState e;
    if (!blocks.empty() && fields >> e.minutes >> e.r[0] >> e.r[1] >> e.r[2] >> e.v[0] >> e.v[1] >> e.v[2])
      blocks.back().push_back(e);
  }
  return blocks;
}

// The times of a run as the verification program steps them: the epoch,
// then from the start by the step, the last step shortened to end at stop.
std::vector<double> runTimes(const VerificationSet& s) {
  std::vector<double> times{0.0};
  double t = s.startMin;
  if (std::fabs(t) > 1e-8) t -= s.stepMin;
  while (t < s.stopMin) {
    t = std::min(t + s.stepMin, s.stopMin);
    times.push_back(t);
  }
  return times;
}

struct ExpectedEnd {
  Error error;
  double minutes;
};

// The runs that end early, by catalogue number and start, with the failure
// the file's comments and the revision's paper give for them.
const std::map<std::pair<int, double>, ExpectedEnd>& expectedEnds() {
  static const std::map<std::pair<int, double>, ExpectedEnd> ends{
      {{22312, 54.2028672}, {Error::MeanEccentricityOutOfRange, 494.2028672}},
      {{28350, 0.0}, {Error::MeanEccentricityOutOfRange, 1560.0}},
      {{28872, 0.0}, {Error::Decayed, 55.0}},
      {{29141, 0.0}, {Error::Decayed, 440.0}},
      {{33333, 0.0}, {Error::SemiLatusRectumBelowZero, 25.0}},
      {{33334, 0.0}, {Error::PerturbedEccentricityOutOfRange, 0.0}},
      {{20413, 1844000.0}, {Error::Decayed, 1844345.0}},
  };
  return ends;
}

// Sets whose checksums are wrong on purpose.
bool hasWrongChecksums(int catalogueNumber) { return catalogueNumber >= 33333 && catalogueNumber <= 33335; }

TEST(Sgp4Verification, EveryPublishedStateWithin2e7KmAndKmS) {
  const std::vector<VerificationSet> sets = readSets();
  const std::vector<std::vector<ExpectedState>> blocks = readStates();
  ASSERT_EQ(sets.size(), 33u) << "SGP4-VER.TLE in " << kFolder << " (Debian package python3-sgp4)";
  ASSERT_EQ(blocks.size(), sets.size());

  double worstPositionKm = 0, worstVelocityKmS = 0;
  int compared = 0, endedAsExpected = 0;
  for (std::size_t k = 0; k < sets.size(); ++k) {
    const VerificationSet& set = sets[k];
    const std::vector<ExpectedState>& block = blocks[k];
    ElementLinesResult read = readElementLines(set.line1, set.line2);
    const int number = std::stoi(set.line1.substr(2, 5));
    SCOPED_TRACE("set " + std::to_string(number) + " from " + std::to_string(set.startMin));
    if (hasWrongChecksums(number)) {
      EXPECT_NE(read.error.find("checksum"), std::string::npos) << read.error;
      read = readElementLinesPastChecksums(set.line1, set.line2);
    }
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.elements.catalogueNumber, number);

    const auto end = expectedEnds().find({number, set.startMin});
    const InitResult init = initialise(read.elements);
    if (end != expectedEnds().end() && end->second.minutes == 0.0) {
      // The file repeats the previous set's last state for it: skipped.
      EXPECT_EQ(init.error, end->second.error);
      ++endedAsExpected;
      continue;
    }
    ASSERT_EQ(init.error, Error::None) << messageOf(init.error);

    const std::vector<double> times = runTimes(set);
    ASSERT_LE(block.size(), times.size());
    bool ended = false;
    for (std::size_t i = 0; i < times.size() && !ended; ++i) {
      const TemeState state = propagate(init.satellite, times[i]);
      if (i >= block.size()) {
        ASSERT_NE(end, expectedEnds().end()) << "the published states end before " << times[i] << " min";
        EXPECT_EQ(state.error, end->second.error) << messageOf(state.error);
        EXPECT_NEAR(times[i], end->second.minutes, 1e-6);
        ++endedAsExpected;
        ended = true;
        continue;
      }
      const ExpectedState& e = block[i];
      ASSERT_NEAR(e.minutes, times[i], 1e-6);
      ASSERT_EQ(state.error, Error::None) << messageOf(state.error) << " at " << times[i] << " min";
      const double r[3] = {state.positionKm.x, state.positionKm.y, state.positionKm.z};
      const double v[3] = {state.velocityKmS.x, state.velocityKmS.y, state.velocityKmS.z};
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(r[c], e.r[c], 2e-7) << "position component " << c << " at " << times[i] << " min";
        EXPECT_NEAR(v[c], e.v[c], 2e-7) << "velocity component " << c << " at " << times[i] << " min";
        worstPositionKm = std::max(worstPositionKm, std::fabs(r[c] - e.r[c]));
        worstVelocityKmS = std::max(worstVelocityKmS, std::fabs(v[c] - e.v[c]));
      }
      ++compared;
    }
    if (end != expectedEnds().end()) {
      EXPECT_TRUE(ended) << "the run did not end with " << messageOf(end->second.error);
    }
  }
  EXPECT_EQ(endedAsExpected, int(expectedEnds().size()));
  RecordProperty("states", compared);
  RecordProperty("worst_position_km", std::to_string(worstPositionKm));
  RecordProperty("worst_velocity_km_s", std::to_string(worstVelocityKmS));
  std::printf("%d states compared; largest differences %.3g km, %.3g km/s\n", compared, worstPositionKm,
              worstVelocityKmS);
}

}  // namespace
}  // namespace ky::sgp4
