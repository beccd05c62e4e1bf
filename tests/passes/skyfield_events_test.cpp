// SPDX-License-Identifier: GPL-3.0-or-later
// The pass finder with the SGP4 engine against the rises, culminations and
// sets skyfield's find_events gives for the same element sets and stations
// (tests/data/passes/skyfield_events.csv): the same passes, AOS and LOS
// within two seconds, each pass's highest point within a few seconds and a
// hundredth of a degree.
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
#include "passes/pass_finder.h"
#include "passes/schedule.h"
#include "station/element_sets.h"

namespace ky {
namespace {

// Groups the rows of a reference CSV into cases and searches each case's span for passes.
// readCases builds the cases, with instantOfText turning the time texts into milliseconds. The
// test then takes one of three ways: a single "none" event means always down or always up,
// culminations without rises or sets mean always up, and otherwise rises, sets and highest points
// are compared in turn. The largest differences are gathered over all cases and printed at the
// end.
struct Event {
  std::string kind;  // aos, culmination, los, none
  UtcInstant at;
  double elevationDeg = 0;
  std::string state;  // for none: up or down
};

// One search: the adjacent CSV rows that share set, station and start. The position, hours and
// minimum elevation come from the first of those rows.
struct Case {
  std::string set, station;
  StationPosition position;
  UtcInstant start;
  double hours = 0, minElevationDeg = 0;
  std::vector<Event> events;
};

UtcInstant instantOfText(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double s = 0;
  EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lfZ", &y, &mo, &d, &h, &mi, &s), 6) << text;
  // Seconds are left out of the whole part and added as rounded milliseconds, so rounding can
  // carry into the next minute: 30.25 adds 30250, and 59.9996 adds 60000.
  const long long whole = unixSecondsOf({y, mo, d, h, mi, 0});
  return {whole * 1000 + std::llround(s * 1000)};
}

std::vector<Case> readCases() {
  std::ifstream in(std::string(KY_TEST_DATA) + "/passes/skyfield_events.csv");
  std::vector<Case> cases;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // The first line that is neither empty nor a # comment holds the column names.
    if (header) {
      header = false;
      continue;
    }
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    EXPECT_EQ(f.size(), 12u) << line;
    // A row of the wrong length fails the test but reading goes on; skipping it keeps the indexes
    // up to f[11] in range.
    if (f.size() != 12) continue;
    // Only the last case is looked at, so the rows of one case must stand together in the file. A
    // row that returns to an earlier set, station and start would open a second case.
    if (cases.empty() || cases.back().set != f[0] || cases.back().station != f[1] ||
        cases.back().start != instantOfText(f[5])) {
      Case c;
      c.set = f[0];
      c.station = f[1];
      c.position = {std::stof(f[2]), std::stof(f[3]), std::stof(f[4])};
      c.start = instantOfText(f[5]);
      c.hours = std::stod(f[6]);
      c.minElevationDeg = std::stod(f[7]);
      cases.push_back(c);
    }
    Event e;
    e.kind = f[8];
    // Field 9 holds a time for real events and the word up or down for "none". Field 11 must be a
    // number in both kinds of row, since std::stod throws otherwise.
    if (e.kind == "none") e.state = f[9];
    else e.at = instantOfText(f[9]);
    e.elevationDeg = std::stod(f[11]);
    cases.back().events.push_back(e);
  }
  return cases;
}

// Positive when a is the later of the two.
double secondsBetween(UtcInstant a, UtcInstant b) { return double(a.unixMillis - b.unixMillis) / 1000.0; }

TEST(SkyfieldEvents, TheFinderWithSgp4FindsTheSamePasses) {
  const auto sets = readElementSets(std::string(KY_TEST_DATA) + "/passes/pass_sets.tle");
  ASSERT_TRUE(sets.has_value());
  const std::vector<Case> cases = readCases();
  // The exact count catches a missing or shortened CSV, which would otherwise let the loop pass
  // with little or nothing compared.
  ASSERT_EQ(cases.size(), 10u);
  double worstEdgeS = 0, worstTopS = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set + " from " + c.station);
    const auto set = std::find_if(sets->begin(), sets->end(), [&](const NamedElementSet& s) { return s.name == c.set; });
    ASSERT_NE(set, sets->end());
    PassSearchSpan span;
    span.from = c.start;
    // An hour is 3.6e6 ms, so fractional hours work: 1.5 gives 5,400,000.
    span.to = plusMillis(c.start, std::llround(c.hours * 3.6e6));
    span.minElevationDeg = c.minElevationDeg;
    span.stepMillis = passStepMillisFor(set->elements);
    fitScanToModel(span, ModelChoice::Sgp4);
    // modelFor gives a factory for the station; calling that with the set gives the look-angle
    // function that findPasses samples.
    const std::vector<FoundPass> passes = findPasses(modelFor(ModelChoice::Sgp4, c.position)(*set), span);

    if (c.events.size() == 1 && c.events[0].kind == "none") {
      if (c.events[0].state == "down") {
        EXPECT_TRUE(passes.empty());
      } else {
        ASSERT_EQ(passes.size(), 1u);
        EXPECT_TRUE(isAlwaysUp(passes[0]));
      }
      continue;
    }
    // The start belongs to the span and the end does not. A pass may reach past either end, and
    // its edge out there is left out of the comparison.
    const auto inSpan = [&](UtcInstant t) { return span.from <= t && t < span.to; };
    const auto eventsOf = [&](const std::string& kind) {
      std::vector<Event> found;
      for (const Event& e : c.events)
        if (e.kind == kind) found.push_back(e);
      return found;
    };
    // Every rise and set in the span, one for one, in order.
    std::vector<UtcInstant> aos, los;
    for (const FoundPass& pass : passes) {
      // An edge counts only when the finder located a real crossing; a pass cut off by the search
      // has none to compare.
      if (pass.aosFound && inSpan(pass.aos.at)) aos.push_back(pass.aos.at);
      if (pass.losFound && inSpan(pass.los.at)) los.push_back(pass.los.at);
    }
    const std::vector<Event> rises = eventsOf("aos"), sets_ = eventsOf("los");
    // These must stop the test, because the loops below use one index for both lists.
    ASSERT_EQ(aos.size(), rises.size());
    ASSERT_EQ(los.size(), sets_.size());
    for (std::size_t i = 0; i < aos.size(); ++i) {
      EXPECT_NEAR(secondsBetween(aos[i], rises[i].at), 0, 2) << "AOS " << i;
      worstEdgeS = std::max(worstEdgeS, std::abs(secondsBetween(aos[i], rises[i].at)));
    }
    for (std::size_t i = 0; i < los.size(); ++i) {
      EXPECT_NEAR(secondsBetween(los[i], sets_[i].at), 0, 2) << "LOS " << i;
      worstEdgeS = std::max(worstEdgeS, std::abs(secondsBetween(los[i], sets_[i].at)));
    }
    // A satellite that never sets: skyfield has culminations alone.
    if (rises.empty() && sets_.empty()) {
      ASSERT_EQ(passes.size(), 1u);
      EXPECT_TRUE(isAlwaysUp(passes[0]));
      continue;
    }
    // Each pass's highest point is skyfield's highest culmination in it.
    for (const FoundPass& pass : passes) {
      // A highest point outside the span has no reference event to be held against.
      if (!inSpan(pass.culmination.at)) continue;
      // One pass can have several culminations, so the highest within its AOS and LOS is taken;
      // the earlier one stays on a tie.
      const Event* top = nullptr;
      for (const Event& e : c.events)
        if (e.kind == "culmination" && pass.aos.at <= e.at && e.at <= pass.los.at &&
            (!top || e.elevationDeg > top->elevationDeg))
          top = &e;
      ASSERT_NE(top, nullptr) << "no culmination in the pass from " << pass.aos.at.unixMillis;
      EXPECT_NEAR(pass.culmination.elevationDeg, top->elevationDeg, 0.01);
      // The time gets ten seconds where the edges get two: elevation hardly changes near its
      // maximum, so a tiny difference in angle moves the instant a lot.
      EXPECT_NEAR(secondsBetween(pass.culmination.at, top->at), 0, 10);
      worstTopS = std::max(worstTopS, std::abs(secondsBetween(pass.culmination.at, top->at)));
    }
  }
  // Printed for information only; the limits above decide whether the test passes.
  std::printf("worst AOS/LOS difference %.3f s, culmination %.3f s\n", worstEdgeS, worstTopS);
}

}  // namespace
}  // namespace ky
