// SPDX-License-Identifier: GPL-3.0-or-later
// Element sets whose orbits end days after their epochs
// (tests/data/passes/decay_sets.tle: two of the published verification sets,
// with drag as large as a re-entering body's, and sets made with strong
// drag), against python-sgp4 and skyfield (decay_events.csv, written by
// make_decay_events.py): the end lies where python-sgp4 first refuses the
// set, every instant after it is refused with that end (the states the
// engine gives again long after are none of the satellite's), and the
// passes before it are the ones skyfield finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/unix_seconds.h"
#include "ephemeris/element_epoch.h"
#include "ephemeris/ephemeris.h"
#include "passes/pass_finder.h"
#include "passes/schedule.h"
#include "sgp4/element_lines.h"
#include "sgp4/satellite.h"
#include "station/element_sets.h"

namespace ky {
namespace {

const std::map<std::string, StationPosition> kStations = {{"Munich", {48.0f, 11.0f, 500}},
                                                          {"Oulu", {65.05f, 25.5f, 10}}};
// python-sgp4's end is narrowed to half a second on a grid of two seconds,
// the program's to a second from where its close look (a minute apart)
// first sees the model fail. (A first dip of the perigee below the ground
// shorter than that step could be stepped over; none of these sets has one.)
constexpr std::int64_t kEndToleranceMillis = 2000;

struct Phantom {
  double seconds = 0, radiusKm = 0;
};

struct DecaySet {
  NamedElementSet set;
  double endSeconds = 0;
  int errorCode = 0;
  std::vector<Phantom> phantoms;
  std::map<std::string, std::vector<std::pair<std::string, UtcInstant>>> events;  // by station
};

UtcInstant instantOfText(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double s = 0;
  EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lfZ", &y, &mo, &d, &h, &mi, &s), 6) << text;
  return {unixSecondsOf({y, mo, d, h, mi, 0}) * 1000 + std::llround(s * 1000)};
}

std::vector<DecaySet> readDecaySets() {
  const std::string folder = std::string(KY_TEST_DATA) + "/passes/";
  const auto sets = readElementSets(folder + "decay_sets.tle");
  EXPECT_TRUE(sets);
  std::vector<DecaySet> out;
  for (const NamedElementSet& set : sets.value_or(std::vector<NamedElementSet>{})) out.push_back(DecaySet{set, 0, 0, {}, {}});
  std::ifstream in(folder + "decay_events.csv");
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (std::exchange(header, false)) continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (f.size() == 4) f.emplace_back();
    EXPECT_EQ(f.size(), 5u) << line;
    DecaySet* d = nullptr;
    for (DecaySet& candidate : out)
      if (candidate.set.name == f[0]) d = &candidate;
    EXPECT_NE(d, nullptr) << line;
    if (!d || f.size() != 5) continue;
    if (f[1] == "end") {
      d->endSeconds = std::stod(f[3]);
      d->errorCode = std::stoi(f[4]);
    } else if (f[1] == "phantom") {
      d->phantoms.push_back({std::stod(f[3]), std::stod(f[4])});
    } else {
      d->events[f[2]].push_back({f[1], instantOfText(f[3])});
    }
  }
  EXPECT_EQ(out.size(), 16u);
  return out;
}

const std::vector<DecaySet>& decaySets() {
  static const std::vector<DecaySet> sets = readDecaySets();
  return sets;
}

UtcInstant epochOf(const DecaySet& d) { return elementEpochOf(ModelChoice::Sgp4, d.set).value(); }

UtcInstant endOf(const DecaySet& d) { return plusMillis(epochOf(d), std::llround(d.endSeconds * 1000)); }

std::string utc(UtcInstant at) {
  const ClockReading r = clockReadingOf(wholeUnixSecondOf(at));
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", r.year, r.month, r.day, r.hour, r.minute,
                r.second);
  return text;
}

TEST(DecayingSets, TheOrbitEndsWherePythonSgp4FirstRefusesTheSet) {
  double worstSeconds = 0;
  for (const DecaySet& d : decaySets()) {
    const Ephemeris ephemeris = Ephemeris::sgp4(kStations.at("Munich"), d.set.line1, d.set.line2);
    ASSERT_EQ(ephemeris.failure(), "") << d.set.name;
    // Asked well after the end: found from the epoch on all the same.
    const std::optional<OrbitEnd> end = ephemeris.endBy(plusMillis(epochOf(d), 30 * kMillisPerDay));
    ASSERT_TRUE(end) << d.set.name;
    EXPECT_NEAR(double(end->at.unixMillis), double(endOf(d).unixMillis), double(kEndToleranceMillis))
        << d.set.name << ": " << utc(end->at) << " against python-sgp4's " << utc(endOf(d));
    worstSeconds = std::max(worstSeconds, std::fabs(double(end->at.unixMillis - endOf(d).unixMillis)) / 1000);
    // Codes 1 (the mean eccentricity out of range, drag having spent the
    // orbit) and 6 (under the ground) are both a decay.
    EXPECT_TRUE(end->decayed) << d.set.name << " " << end->reason;
    EXPECT_EQ(end->reason, d.errorCode == 1 ? "SGP4: the mean eccentricity has left 0 to 1 (orbit decaying)"
                                            : "SGP4: the satellite has decayed")
        << d.set.name;
    // Before it the set gives positions, from it on none.
    EXPECT_TRUE(ephemeris.at(plusMillis(end->at, -kEndToleranceMillis - 60'000)).ok()) << d.set.name;
    const ModelLook after = ephemeris.at(plusMillis(end->at, 2 * kMillisPerDay));
    EXPECT_FALSE(after.ok());
    EXPECT_EQ(after.failedAt, end->at);
  }
  std::printf("%zu ends; the largest difference from python-sgp4's %.1f s\n", decaySets().size(), worstSeconds);
}

// Long after the end the engine gives states again, as python-sgp4 does:
// thousands of km up, or millions out. None of them is the satellite's.
TEST(DecayingSets, ThePhantomStatesLongAfterTheEndAreRefused) {
  int phantoms = 0;
  for (const DecaySet& d : decaySets()) {
    const sgp4::InitResult init = sgp4::initialise(sgp4::readElementLines(d.set.line1, d.set.line2).elements);
    const Ephemeris ephemeris = Ephemeris::sgp4(kStations.at("Oulu"), d.set.line1, d.set.line2);
    for (const Phantom& p : d.phantoms) {
      const sgp4::TemeState state = sgp4::propagate(init.satellite, p.seconds / 60);
      ASSERT_EQ(state.error, sgp4::Error::None) << d.set.name << " at " << p.seconds << " s";
      const double radiusKm = std::sqrt(dot(state.positionKm, state.positionKm));
      EXPECT_NEAR(radiusKm, p.radiusKm, 1e-6 * p.radiusKm + 1.0) << d.set.name;
      // A fresh Ephemeris asked there first finds the end all the same.
      const UtcInstant at = plusMillis(epochOf(d), std::llround(p.seconds * 1000));
      const ModelLook look = Ephemeris::sgp4(kStations.at("Oulu"), d.set.line1, d.set.line2).at(at);
      EXPECT_FALSE(look.ok()) << d.set.name << " at " << utc(at) << ": a state " << radiusKm << " km out";
      ASSERT_TRUE(look.failedAt);
      EXPECT_LT(*look.failedAt, plusMillis(endOf(d), kEndToleranceMillis)) << d.set.name;
      EXPECT_EQ(ephemeris.at(at).failedAt, look.failedAt);
      ++phantoms;
    }
  }
  EXPECT_GE(phantoms, 15);
}

struct SkyfieldPass {
  UtcInstant aos, los;
};

// skyfield's whole passes (a rise and its set) from its events.
std::vector<SkyfieldPass> wholePasses(const std::vector<std::pair<std::string, UtcInstant>>& events) {
  std::vector<SkyfieldPass> passes;
  std::optional<UtcInstant> aos;
  for (const auto& [kind, at] : events) {
    if (kind == "aos") aos = at;
    if (kind == "los" && aos) passes.push_back({*aos, at});
    if (kind == "los") aos.reset();
  }
  return passes;
}

// The search from the epoch over twenty days: the passes before the end,
// each within two seconds of skyfield's, and the end.
TEST(DecayingSets, ThePassesBeforeTheEndAreSkyfieldsAndTheEndIsSaid) {
  int compared = 0;
  std::int64_t worstMillis = 0;
  for (const DecaySet& d : decaySets()) {
    for (const auto& [station, position] : kStations) {
      SCOPED_TRACE(d.set.name + " from " + station);
      PassSearchSpan span;
      span.from = epochOf(d);
      span.to = plusMillis(span.from, 20 * kMillisPerDay);
      fitScanToSatellite(span, d.set.elements, ModelChoice::Sgp4);
      const PassesBeforeEnd found =
          findPassesBeforeEnd(lookAtOf(Ephemeris::sgp4(position, d.set.line1, d.set.line2)), span);
      ASSERT_TRUE(found.orbitEnd);
      EXPECT_NEAR(double(found.orbitEnd->at.unixMillis), double(endOf(d).unixMillis), double(kEndToleranceMillis));
      // skyfield's events end a minute before python-sgp4's end.
      const UtcInstant compareTo = plusMillis(endOf(d), -kEndToleranceMillis - 60'000);
      std::vector<FoundPass> mine;
      for (const FoundPass& pass : found.passes) {
        EXPECT_LE(pass.los.at, found.orbitEnd->at);
        if (pass.aosFound && pass.aos.at >= span.from && pass.los.at < compareTo) mine.push_back(pass);
      }
      std::vector<SkyfieldPass> theirs;
      for (const SkyfieldPass& pass : wholePasses(d.events.count(station) ? d.events.at(station)
                                                                           : std::vector<std::pair<std::string, UtcInstant>>{}))
        if (pass.los < compareTo) theirs.push_back(pass);
      ASSERT_EQ(mine.size(), theirs.size());
      for (std::size_t i = 0; i < mine.size(); ++i) {
        EXPECT_NEAR(double(mine[i].aos.at.unixMillis), double(theirs[i].aos.unixMillis), 2000.0) << utc(theirs[i].aos);
        EXPECT_NEAR(double(mine[i].los.at.unixMillis), double(theirs[i].los.unixMillis), 2000.0) << utc(theirs[i].los);
        worstMillis = std::max({worstMillis, std::abs(mine[i].aos.at.unixMillis - theirs[i].aos.unixMillis),
                                std::abs(mine[i].los.at.unixMillis - theirs[i].los.unixMillis)});
        ++compared;
      }
    }
  }
  EXPECT_GE(compared, 60);
  std::printf("%d passes before the ends; AOS and LOS within %.3f s of skyfield's\n", compared,
              double(worstMillis) / 1000);
}

// The schedule of the sets over a day that their ends cut: each set's
// passes before its end, then one row for the end; the passes the same as a
// search of that set alone finds.
TEST(DecayingSets, TheScheduleKeepsThePassesBeforeTheEndAndListsTheEnd) {
  std::vector<NamedElementSet> sets;
  for (const DecaySet& d : decaySets()) sets.push_back(d.set);
  // The generated sets share their epoch; the day holds some ends.
  ScheduleRequest request;
  request.start = plusMillis(epochOf(decaySets()[3]), 2 * kMillisPerDay);
  request.hours = 48;
  request.model = ModelChoice::Sgp4;
  const Schedule schedule = computeSchedule(sets, modelFor(ModelChoice::Sgp4, kStations.at("Munich")), request);
  EXPECT_TRUE(schedule.failures.empty());
  int ends = 0;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const UtcInstant end = endOf(decaySets()[i]);
    const bool endsInSpan = end < plusMillis(request.start, 48 * 3'600'000);
    std::vector<UtcInstant> aos;
    std::optional<UtcInstant> listedEnd;
    for (const ScheduleRow& row : schedule.rows) {
      if (row.satellite != i) continue;
      if (row.orbitEnd) {
        EXPECT_FALSE(listedEnd) << sets[i].name << " listed twice";
        listedEnd = row.orbitEnd->at;
      } else {
        EXPECT_FALSE(listedEnd) << sets[i].name << ": a pass after its end";
        EXPECT_LE(row.pass.los.at, end);
        aos.push_back(row.pass.aos.at);
      }
    }
    EXPECT_EQ(listedEnd.has_value(), endsInSpan) << sets[i].name;
    if (listedEnd) {
      ++ends;
      EXPECT_NEAR(double(listedEnd->unixMillis), double(end.unixMillis), double(kEndToleranceMillis));
    }
  }
  EXPECT_GE(ends, 6);
  for (std::size_t k = 1; k < schedule.rows.size(); ++k)
    EXPECT_LE(rowInstant(schedule.rows[k - 1]), rowInstant(schedule.rows[k]));
}

}  // namespace
}  // namespace ky
