// SPDX-License-Identifier: GPL-3.0-or-later
// The pass finder against the same model looked at second by second: every
// pass found, none invented, AOS, LOS and the culmination to the second, for
// low, high, grazing, geostationary and never-rising satellites.
#include "passes/pass_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "orbit/instant_look_angles.h"
#include "orbit/orbit_model.h"
#include "calendar/unix_seconds.h"
#include "station/element_reader.h"

namespace ky {
namespace {

constexpr long long kEdgeSeconds = 6 * 3600;
constexpr long long kStepSeconds = 60;
// The classic model's elevation jumps by up to about this much (its steps
// of Earth rotation).
constexpr double kJitterDeg = 0.5;

struct Station {
  const char* name;
  StationPosition position;
};

const Station kMunich{"Munich", {48.0f, 11.0f, 500}};
const Station kOulu{"Oulu", {65.05f, 25.5f, 10}};
const Station kSvalbard{"Svalbard", {78.23f, 15.4f, 100}};
const Station kSydney{"Sydney", {-33.87f, 151.21f, 50}};
const Station kTenerife{"Tenerife", {28.3f, -16.5f, 2390}};
const Station kKampala{"Kampala", {0.35f, 32.58f, 1200}};

ElementSet setNamed(const std::string& name) {
  StationSettings settings;
  settings.satelliteName = name;
  settings.elementFileName = std::string(KY_TEST_DATA) + "/passes/pass_sets.tle";
  ElementSet elements;
  EXPECT_EQ(loadElementSet(settings, elements), LoadResult::Loaded) << name;
  return elements;
}

LookAt classic(const OrbitModel& model) {
  return [model](UtcInstant at) { return classicLookAnglesAt(model, at); };
}

struct SecondPass {
  long long aos = 0, los = 0;  // first second up, first second down again
  bool aosFound = true, losFound = true;
  long long topSecond = 0;
  double topDeg = -90;
};

// The model at every whole second of [from - edge, to + edge].
struct SecondScan {
  long long first = 0;
  std::vector<LookAngles> angles;

  SecondScan(const LookAt& lookAt, long long from, long long to) : first(from - kEdgeSeconds) {
    for (long long s = first; s <= to + kEdgeSeconds; ++s) angles.push_back(lookAt(instantOfUnixSeconds(s)));
  }

  // The passes up within [from, to) by the second.
  std::vector<SecondPass> passes(long long from, long long to, double minDeg) const {
    std::vector<SecondPass> found;
    bool open = false;
    SecondPass pass;
    for (std::size_t i = 0; i < angles.size(); ++i) {
      const long long s = first + (long long)i;
      const bool up = angles[i].elevationDeg > minDeg;
      if (up && !open) {
        // A dip shorter than the gap does not end the pass.
        if (!found.empty() && found.back().losFound && (s - found.back().los) * 1000 < kShortestGapMillis) {
          pass = found.back();
          found.pop_back();
        } else {
          pass = SecondPass{};
          pass.aos = s;
          pass.aosFound = i > 0;
        }
        open = true;
      }
      if (!up && open) {
        pass.los = s;
        open = false;
        found.push_back(pass);
      }
    }
    if (open) {
      pass.los = first + (long long)angles.size() - 1;
      pass.losFound = false;
      found.push_back(pass);
    }
    // The top of the pass; of the span alone for one that never sets.
    for (SecondPass& p : found) {
      const bool alwaysUp = !p.aosFound && !p.losFound;
      for (long long s = alwaysUp ? from : p.aos; s <= (alwaysUp ? to : p.los - 1); ++s)
        if (at(s).elevationDeg > p.topDeg) {
          p.topDeg = at(s).elevationDeg;
          p.topSecond = s;
        }
    }
    std::erase_if(found, [&](const SecondPass& p) { return !((p.los > from || !p.losFound) && p.aos < to); });
    return found;
  }

  const LookAngles& at(long long second) const { return angles[std::size_t(second - first)]; }
};

long long firstWholeSecondAtOrAfter(UtcInstant instant) {
  return wholeUnixSecondOf(instant) + (millisIntoSecond(instant) != 0 ? 1 : 0);
}

double turnDeg(double deg) { return deg - 360 * std::floor(deg / 360 + 0.5); }

// The azimuth at an instant lies between those of the whole seconds around it.
void expectAzimuthAt(const PassPoint& point, const SecondScan& scan, const std::string& where) {
  const long long after = firstWholeSecondAtOrAfter(point.at);
  const double before = scan.at(after - 1).azimuthDeg, at = scan.at(after).azimuthDeg;
  EXPECT_LE(std::abs(turnDeg(point.azimuthDeg - at)), std::abs(turnDeg(at - before)) + 0.01) << where;
}

struct Comparison {
  long long worstEdgeSeconds = 0;
  long long worstTopSeconds = 0;
};

// The finder's passes against the second-by-second ones.
void expectSamePasses(const std::vector<FoundPass>& found, const std::vector<SecondPass>& reference,
                      const SecondScan& scan, const std::string& label, Comparison& worst) {
  std::vector<FoundPass> matched;
  for (const FoundPass& pass : found) {
    // A pass of less than two seconds may fall between the whole seconds.
    if (durationMillis(pass) < 2000 && pass.aosFound && pass.losFound) {
      const bool seen = std::any_of(reference.begin(), reference.end(), [&](const SecondPass& r) {
        return std::llabs(r.aos - pass.aos.at.unixMillis / 1000) <= 2;
      });
      if (!seen) continue;
    }
    matched.push_back(pass);
  }
  ASSERT_EQ(matched.size(), reference.size()) << label;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    const FoundPass& f = matched[i];
    const SecondPass& r = reference[i];
    const std::string where = label + " pass " + std::to_string(i) + " at " + std::to_string(r.aos);
    EXPECT_EQ(f.aosFound, r.aosFound) << where;
    EXPECT_EQ(f.losFound, r.losFound) << where;
    if (r.aosFound) {
      const long long aos = firstWholeSecondAtOrAfter(f.aos.at);
      EXPECT_LE(std::llabs(aos - r.aos), 1) << where << " AOS " << aos;
      worst.worstEdgeSeconds = std::max(worst.worstEdgeSeconds, std::llabs(aos - r.aos));
      expectAzimuthAt(f.aos, scan, where + " AOS");
    }
    if (r.losFound) {
      const long long los = firstWholeSecondAtOrAfter(f.los.at);
      EXPECT_LE(std::llabs(los - r.los), 1) << where << " LOS " << los;
      worst.worstEdgeSeconds = std::max(worst.worstEdgeSeconds, std::llabs(los - r.los));
      expectAzimuthAt(f.los, scan, where + " LOS");
    }
    // Between the whole seconds the top may be higher by a little. Where the
    // pass is flatter than the model's jitter, another second near it may
    // be the highest.
    const long long top = std::llround(double(f.culmination.at.unixMillis) / 1000);
    const long long stepSeconds = kStepSeconds;
    const bool sharp = r.aosFound && r.losFound && r.topSecond - stepSeconds > scan.first &&
                       r.topDeg - std::max(scan.at(r.topSecond - stepSeconds).elevationDeg,
                                           scan.at(r.topSecond + stepSeconds).elevationDeg) > 2 * kJitterDeg;
    EXPECT_GE(f.culmination.elevationDeg, r.topDeg - (sharp ? 1e-4 : kJitterDeg)) << where;
    EXPECT_LE(f.culmination.elevationDeg, r.topDeg + 0.01) << where;
    if (sharp) {
      EXPECT_LE(std::llabs(top - r.topSecond), 2) << where << " culmination " << top;
      worst.worstTopSeconds = std::max(worst.worstTopSeconds, std::llabs(top - r.topSecond));
    }
  }
}

struct Case {
  const char* set;
  const Station* station;
  ClockReading start;
  double hours;
  double minDeg;
  const char* expect;  // "passes", "always up" or "never up"
};

const Case kCases[] = {
    {"KYSAT-LEO", &kMunich, {2026, 6, 21, 12, 0, 0}, 24, 0, "passes"},
    {"KYSAT-LEO", &kOulu, {2026, 6, 21, 12, 0, 0}, 24, 5, "passes"},
    {"KYSAT-SSO", &kSvalbard, {2026, 6, 21, 0, 0, 0}, 24, 0, "passes"},
    {"KYSAT-SSO", &kSydney, {2026, 6, 21, 0, 0, 0}, 24, 5, "passes"},
    {"KYSAT-EQ6", &kTenerife, {2026, 6, 21, 0, 0, 0}, 24, 0, "passes"},
    {"KYSAT-EQ6", &kKampala, {2026, 6, 21, 0, 0, 0}, 24, 0, "passes"},
    {"KYSAT-HEO", &kOulu, {2026, 6, 21, 0, 0, 0}, 72, 0, "passes"},
    {"AO-40", &kMunich, {2026, 6, 21, 0, 0, 0}, 72, 0, "passes"},
    {"KYSAT-GPS", &kSydney, {2026, 6, 21, 0, 0, 0}, 48, 0, "passes"},
    {"KYSAT-QO", &kOulu, {2026, 6, 21, 0, 0, 0}, 48, 0, "always up"},
    {"KYSAT-GOES", &kOulu, {2026, 6, 21, 0, 0, 0}, 48, 0, "never up"},
    {"KYSAT-QO", &kSydney, {2026, 6, 21, 0, 0, 0}, 24, 0, "never up"},
};

PassSearchSpan spanOf(const ElementSet& elements, long long from, long long to, double minDeg) {
  PassSearchSpan span;
  span.from = instantOfUnixSeconds(from);
  span.to = instantOfUnixSeconds(to);
  span.minElevationDeg = minDeg;
  span.stepMillis = passStepMillisFor(elements);
  span.edgeLimitMillis = kEdgeSeconds * 1000;
  return span;
}

TEST(PassFinder, FindsThePassesSecondBySecondFinds) {
  Comparison worst;
  int grazing = 0, shorterThanStep = 0, inProgress = 0;
  for (const Case& c : kCases) {
    const ElementSet elements = setNamed(c.set);
    const OrbitModel model = computeOrbitModel(c.station->position, elements);
    const LookAt lookAt = classic(model);
    const long long from = unixSecondsOf(c.start);
    const long long to = from + (long long)(c.hours * 3600);
    const SecondScan scan(lookAt, from, to);
    const std::string label = std::string(c.set) + " from " + c.station->name;
    const PassSearchSpan span = spanOf(elements, from, to, c.minDeg);

    const std::vector<SecondPass> reference = scan.passes(from, to, c.minDeg);
    const std::vector<FoundPass> found = findPasses(lookAt, span);
    expectSamePasses(found, reference, scan, label, worst);
    const std::string expect = c.expect;
    if (expect == "always up") {
      ASSERT_EQ(found.size(), 1u) << label;
      EXPECT_TRUE(isAlwaysUp(found[0])) << label;
    } else if (expect == "never up") {
      EXPECT_TRUE(found.empty()) << label;
    } else {
      EXPECT_GE(found.size(), 2u) << label;
    }

    // Starting in the middle of each of the first passes: that pass is the
    // first one found, in progress, with its AOS before the start.
    for (std::size_t i = 0; i < std::min<std::size_t>(reference.size(), 3); ++i) {
      const SecondPass& r = reference[i];
      // (A pass longer than the look back loses its AOS from the middle.)
      if (!r.aosFound || !r.losFound || r.los - r.aos < 20 || r.aos < from || r.los - r.aos > kEdgeSeconds)
        continue;
      const long long middle = (r.aos + r.los) / 2;
      const std::vector<FoundPass> fromMiddle = findPasses(lookAt, spanOf(elements, middle, to, c.minDeg));
      expectSamePasses(fromMiddle, scan.passes(middle, to, c.minDeg), scan, label + " from the middle", worst);
      ASSERT_FALSE(fromMiddle.empty());
      EXPECT_TRUE(inProgressAt(fromMiddle[0], instantOfUnixSeconds(middle))) << label;
      ++inProgress;
    }

    // Grazing: the minimum elevation set just under the top of each of the
    // first passes leaves a pass of seconds, shorter than a step; set just
    // over it, the pass is gone.
    for (std::size_t i = 0; i < std::min<std::size_t>(reference.size(), 3); ++i) {
      const SecondPass& r = reference[i];
      if (!r.aosFound || !r.losFound || r.aos < from) continue;
      for (const double below : {0.3, 0.03, 0.003, -0.01}) {
        const double minDeg = r.topDeg - below;
        const long long a = r.aos - 60, b = r.los + 60;
        const std::vector<SecondPass> near = scan.passes(a, b, minDeg);
        const std::vector<FoundPass> nearFound = findPasses(lookAt, spanOf(elements, a, b, minDeg));
        expectSamePasses(nearFound, near, scan, label + " grazing " + std::to_string(below), worst);
        if (below > 0) {
          EXPECT_EQ(near.size(), 1u) << label;
          grazing += 1;
          for (const SecondPass& p : near) shorterThanStep += (p.los - p.aos) * 1000 < span.stepMillis;
        } else {
          EXPECT_TRUE(nearFound.empty()) << label;
        }
      }
    }
  }
  EXPECT_GE(grazing, 30);
  EXPECT_GE(shorterThanStep, 20);  // hidden between two steps
  EXPECT_GE(inProgress, 15);
  std::printf("%d grazing passes (%d shorter than a step), %d in progress; worst AOS/LOS difference %lld s, "
              "culmination %lld s\n",
              grazing, shorterThanStep, inProgress, worst.worstEdgeSeconds, worst.worstTopSeconds);
}

// A smooth model with known crossings: a sine whose tops graze the minimum
// by 0.01 degree for about a minute, shorter than the step. Smooth, the
// finder needs no fine look; either way the times are the exact ones.
TEST(PassFinder, SmoothGrazingSineToTheMillisecond) {
  constexpr double kPeriodMillis = 6'000'000;  // 100 min
  constexpr double kTwoPi = 6.283185307179586;
  const LookAt sine = [&](UtcInstant at) {
    LookAngles a;
    const double phase = kTwoPi * double(at.unixMillis) / kPeriodMillis;
    a.elevationDeg = float(10 * std::sin(phase) - 9.99);
    a.azimuthDeg = float(std::fmod(phase * 57.29577951308232, 360));
    return a;
  };
  const double rise = std::asin(0.999) / kTwoPi * kPeriodMillis;  // first crossing of each turn
  for (const bool smooth : {true, false}) {
    PassSearchSpan span;
    span.from = UtcInstant{0};
    span.to = UtcInstant{10 * std::int64_t(kPeriodMillis)};
    if (smooth) {
      span.fineStepMillis = 0;
      span.jitterDeg = 0;
    }
    const std::vector<FoundPass> found = findPasses(sine, span);
    ASSERT_EQ(found.size(), 10u) << smooth;
    for (std::size_t i = 0; i < found.size(); ++i) {
      const double turn = double(i) * kPeriodMillis;
      EXPECT_NEAR(double(found[i].aos.at.unixMillis), turn + rise, 2) << i;
      EXPECT_NEAR(double(found[i].los.at.unixMillis), turn + kPeriodMillis / 2 - rise, 2) << i;
      EXPECT_NEAR(double(found[i].culmination.at.unixMillis), turn + kPeriodMillis / 4, 200) << i;
      EXPECT_NEAR(found[i].culmination.elevationDeg, 0.01, 1e-5) << i;
    }
  }
}

// A high elliptic orbit's perigee pass, seen from where the satellite skims
// just below the horizon for long before and after: the pass is a short
// sharp top, over in less than a step and lying between two of them, while
// the steps around it lie on the slow part and bend hardly at all. A close
// look finds it all the same, with the smooth scan of SGP4 (the baseline a
// third of a degree down) and with the classic model's fine look and jitter
// (seven tenths down).
TEST(PassFinder, ASharpPerigeeTopBetweenTheStepsIsFound) {
  constexpr std::int64_t kStep = 60'000;
  constexpr std::int64_t kTop = 100 * kStep + 25'000;  // 25 s after a step, 35 s before the next
  for (const bool smooth : {true, false}) {
    SCOPED_TRACE(smooth ? "smooth" : "classic");
    const double baselineDeg = smooth ? -0.3 : -0.7;
    const LookAt perigee = [&](UtcInstant at) {
      const double fromTopS = double(at.unixMillis - kTop) / 1000;
      LookAngles a;
      a.elevationDeg = float(baselineDeg - 1e-5 * fromTopS * fromTopS + std::exp(-fromTopS * fromTopS / 64));
      a.azimuthDeg = float(180 + fromTopS / 10);
      return a;
    };
    PassSearchSpan span;
    span.from = UtcInstant{0};
    span.to = UtcInstant{200 * kStep};
    span.stepMillis = kStep;
    if (smooth) {
      span.fineStepMillis = 0;
      span.jitterDeg = 0;
    }
    // The steps around it show nothing up: the top is hidden between them.
    for (std::int64_t step = 98; step <= 102; ++step) ASSERT_LT(perigee(UtcInstant{step * kStep}).elevationDeg, 0);
    const std::vector<FoundPass> found = findPasses(perigee, span);
    ASSERT_EQ(found.size(), 1u);
    // Up where exp(-t^2 / 64) lifts it over the baseline: 8.8 s or 4.8 s
    // either side of the top.
    const double halfS = 8 * std::sqrt(std::log(-1 / baselineDeg));
    EXPECT_NEAR(double(found[0].aos.at.unixMillis - kTop) / 1000, -halfS, 0.1);
    EXPECT_NEAR(double(found[0].los.at.unixMillis - kTop) / 1000, halfS, 0.1);
    EXPECT_NEAR(double(found[0].culmination.at.unixMillis - kTop), 0, 1000);
    EXPECT_NEAR(found[0].culmination.elevationDeg, baselineDeg + 1, 0.01);
  }
}

TEST(PassFinder, StepsSuitTheOrbit) {
  const struct {
    const char* set;
    long long lowestMillis, highestMillis;
  } cases[] = {{"KYSAT-LEO", 55'000, 65'000}, {"KYSAT-HEO", 45'000, 75'000}, {"AO-40", 40'000, 70'000},
               {"KYSAT-GPS", 400'000, 600'000}, {"KYSAT-QO", 600'000, 600'000}};
  for (const auto& c : cases) {
    const long long step = passStepMillisFor(setNamed(c.set));
    EXPECT_GE(step, c.lowestMillis) << c.set;
    EXPECT_LE(step, c.highestMillis) << c.set;
  }
}

TEST(PassFinder, CountEdgesAndThreads) {
  const ElementSet elements = setNamed("KYSAT-LEO");
  const OrbitModel model = computeOrbitModel(kMunich.position, elements);
  const long long from = unixSecondsOf({2026, 6, 21, 12, 0, 0});
  PassSearchSpan span = spanOf(elements, from, from + 3 * 86400, 0);
  const std::vector<FoundPass> all = findPasses(classic(model), span);
  ASSERT_GE(all.size(), 8u);

  // maxPasses ends the search after that many, the same ones.
  span.maxPasses = 3;
  const std::vector<FoundPass> three = findPasses(classic(model), span);
  ASSERT_EQ(three.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(three[i].aos.at, all[i].aos.at);

  // A span that ends inside a pass keeps it, with its LOS after the end; one
  // that ends before a pass does not.
  span.maxPasses = 100;
  span.to = plusMillis(all[1].aos.at, 1000);
  std::vector<FoundPass> cut = findPasses(classic(model), span);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[1].los.at, all[1].los.at);
  span.to = all[1].aos.at;
  EXPECT_EQ(findPasses(classic(model), span).size(), 1u);

  // An empty span has no pass.
  span.to = span.from;
  EXPECT_TRUE(findPasses(classic(model), span).empty());

  // Several threads at once, each with its own callable: the same passes.
  span.to = instantOfUnixSeconds(from + 3 * 86400);
  std::vector<std::vector<FoundPass>> results(6);
  std::vector<std::thread> threads;
  for (auto& result : results)
    threads.emplace_back([&] { result = findPasses(classic(model), span); });
  for (auto& thread : threads) thread.join();
  for (const auto& result : results) {
    ASSERT_EQ(result.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(result[i].aos.at, all[i].aos.at);
      EXPECT_EQ(result[i].culmination.at, all[i].culmination.at);
      EXPECT_EQ(result[i].los.at, all[i].los.at);
    }
  }
}

}  // namespace
}  // namespace ky
