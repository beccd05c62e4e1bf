// SPDX-License-Identifier: GPL-3.0-or-later
// The pass ahead and its countdown: the pass up now or the next one, whole
// seconds to its AOS and LOS from the finder's own figures, a satellite that
// never sets or never rises, when to look again, and the three tones of a
// pass, each once.
#include "passes/pass_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/unix_seconds.h"
#include "ephemeris/ephemeris.h"
#include "station/element_sets.h"

namespace ky {
namespace {

const StationPosition kMunich{48.0f, 11.0f, 500};
const UtcInstant kNoon = instantOfUnixSeconds(unixSecondsOf({2026, 6, 21, 12, 0, 0}));

NamedElementSet setNamed(const std::string& name) {
  const std::optional<NamedElementSet> set =
      findNamedElementSet(std::string(KY_TEST_DATA) + "/passes/pass_sets.tle", name);
  EXPECT_TRUE(set.has_value()) << name;
  return set.value_or(NamedElementSet{});
}

struct Satellite {
  NamedElementSet set;
  LookAt lookAt;
  PassSearchSpan scan;
};

// SGP4 is smooth: the finder narrows each crossing to the very millisecond,
// wherever its scan begins.
Satellite satellite(const std::string& name) {
  Satellite s{setNamed(name), {}, {}};
  s.lookAt = lookAtOf(ephemerisFor(ModelChoice::Sgp4, kMunich, s.set));
  fitScanToSatellite(s.scan, s.set.elements, ModelChoice::Sgp4);
  return s;
}

// The first passes of the day from noon, as the finder finds them.
std::vector<FoundPass> passesFromNoon(const Satellite& s) {
  PassSearchSpan span = s.scan;
  span.from = kNoon;
  span.to = plusMillis(kNoon, kMillisPerDay);
  span.maxPasses = 3;
  return findPasses(s.lookAt, span);
}

std::int64_t secondsBetween(UtcInstant from, UtcInstant to) {
  return (to.unixMillis - from.unixMillis) / kMillisPerSecond;
}

TEST(PassAhead, CountsDownToTheFindersAosThenToItsLosInWholeSeconds) {
  const Satellite leo = satellite("KYSAT-LEO");
  const std::vector<FoundPass> passes = passesFromNoon(leo);
  ASSERT_GE(passes.size(), 2u);
  // The first pass after noon (not one in progress at noon).
  const FoundPass& pass = passes[0].aos.at > kNoon ? passes[0] : passes[1];
  const FoundPass& next = passes[0].aos.at > kNoon ? passes[1] : passes[2];
  const UtcInstant aos = pass.aos.at, los = pass.los.at;
  const UtcInstant aosSecond = instantOfUnixSeconds(wholeUnixSecondOf(aos));
  const UtcInstant losSecond = instantOfUnixSeconds(wholeUnixSecondOf(los));

  const struct {
    const char* when;
    UtcInstant now;
    Countdown::Kind kind;
    std::int64_t seconds;
  } cases[] = {
      {"three hours before", plusMillis(aosSecond, -3 * 3'600'000), Countdown::Kind::AosIn,
       secondsBetween(plusMillis(aosSecond, -3 * 3'600'000), aos)},
      {"a minute before", plusMillis(aosSecond, -60'000), Countdown::Kind::AosIn, 60},
      {"the second AOS falls in", aosSecond, Countdown::Kind::AosIn, 0},
      {"the second after", plusMillis(aosSecond, 1000), Countdown::Kind::LosIn,
       secondsBetween(plusMillis(aosSecond, 1000), los)},
      {"the second LOS falls in", losSecond, Countdown::Kind::LosIn, 0},
  };
  for (const auto& c : cases) {
    const PassAhead ahead = findPassAhead(leo.lookAt, c.now, leo.scan);
    ASSERT_EQ(ahead.kind, PassAhead::Kind::Pass) << c.when;
    EXPECT_EQ(ahead.pass.aos.at, aos) << c.when;
    EXPECT_EQ(ahead.pass.los.at, los) << c.when;
    const Countdown countdown = countdownAt(ahead, c.now);
    EXPECT_EQ(countdown.kind, c.kind) << c.when;
    EXPECT_EQ(countdown.seconds, c.seconds) << c.when;
    EXPECT_FALSE(passAheadIsStale(ahead, c.now)) << c.when;
  }
  // Once set, the same finding is stale, and a look then finds the next pass.
  const UtcInstant after = plusMillis(losSecond, 1000);
  EXPECT_TRUE(passAheadIsStale(findPassAhead(leo.lookAt, losSecond, leo.scan), after));
  const PassAhead later = findPassAhead(leo.lookAt, after, leo.scan);
  EXPECT_EQ(later.pass.aos.at, next.aos.at);
  EXPECT_EQ(countdownAt(later, after).seconds, secondsBetween(after, next.aos.at));
}

TEST(PassAhead, ItsTrackRunsFromAosToTheLastInstantUpEveryTenSeconds) {
  const Satellite leo = satellite("KYSAT-LEO");
  const PassAhead ahead = findPassAhead(leo.lookAt, kNoon, leo.scan);
  ASSERT_EQ(ahead.kind, PassAhead::Kind::Pass);
  const std::vector<PassPoint>& track = ahead.track;
  ASSERT_GE(track.size(), 3u);
  EXPECT_EQ(track.front().at, ahead.pass.aos.at);
  EXPECT_EQ(track.back().at, plusMillis(ahead.pass.los.at, -1));
  for (std::size_t i = 0; i < track.size(); ++i) {
    EXPECT_GT(track[i].elevationDeg, 0) << i;
    const LookAngles a = leo.lookAt(track[i].at);
    EXPECT_EQ(track[i].azimuthDeg, a.azimuthDeg) << i;
    if (i + 2 < track.size()) {
      EXPECT_EQ(track[i + 1].at.unixMillis - track[i].at.unixMillis, 10'000) << i;
    }
  }
  EXPECT_LE(track.size(), kMostTrackSamples);
}

TEST(PassAhead, AGeostationarySatelliteIsAlwaysUpOrNeverRises) {
  const struct {
    const char* name;
    PassAhead::Kind kind;
    Countdown::Kind countdown;
  } cases[] = {{"KYSAT-QO", PassAhead::Kind::AlwaysUp, Countdown::Kind::AlwaysUp},
               {"KYSAT-GOES", PassAhead::Kind::NoPass, Countdown::Kind::NoPass}};
  for (const auto& c : cases) {
    const Satellite s = satellite(c.name);
    const PassAhead ahead = findPassAhead(s.lookAt, kNoon, s.scan);
    EXPECT_EQ(ahead.kind, c.kind) << c.name;
    EXPECT_EQ(countdownAt(ahead, kNoon).kind, c.countdown) << c.name;
    EXPECT_TRUE(ahead.track.empty()) << c.name;
    // Looked at again once an hour has gone by, or when the clock went back.
    EXPECT_FALSE(passAheadIsStale(ahead, plusMillis(kNoon, 3'599'000))) << c.name;
    EXPECT_TRUE(passAheadIsStale(ahead, plusMillis(kNoon, 3'600'000))) << c.name;
    EXPECT_TRUE(passAheadIsStale(ahead, plusMillis(kNoon, -2'000))) << c.name;
  }
}

// A pass whose AOS is at 100.4 s and LOS at 700.7 s from the origin.
PassAhead aPass() {
  PassAhead ahead;
  ahead.kind = PassAhead::Kind::Pass;
  ahead.pass.aos.at = plusMillis(kNoon, 100'400);
  ahead.pass.los.at = plusMillis(kNoon, 700'700);
  return ahead;
}

struct CueSeen {
  std::int64_t second;  // from the origin
  PassCue cue;
  friend bool operator==(const CueSeen&, const CueSeen&) = default;
};

std::vector<CueSeen> cuesFromTo(CueState& cues, const PassAhead& ahead, std::int64_t first, std::int64_t last) {
  std::vector<CueSeen> seen;
  for (std::int64_t s = first; s <= last; ++s)
    if (const std::optional<PassCue> cue = takeCue(cues, ahead, plusMillis(kNoon, s * 1000))) seen.push_back({s, *cue});
  return seen;
}

TEST(PassAhead, EachToneOfAPassIsDueOnceAtItsSecond) {
  const PassAhead ahead = aPass();
  CueState cues;
  // "AOS in 00:01:00" at 40 s; AOS falls in second 100, so 101 is the first
  // look after it; LOS in second 700.
  EXPECT_EQ(cuesFromTo(cues, ahead, 0, 800),
            (std::vector<CueSeen>{{40, PassCue::BeforeAos}, {101, PassCue::Aos}, {701, PassCue::Los}}));
  EXPECT_TRUE(cuesFromTo(cues, ahead, 0, 800).empty());  // given once only
}

TEST(PassAhead, AScreenEnteredLateGivesOnlyTheTonesStillDue) {
  const struct {
    const char* when;
    std::int64_t first;
    std::vector<CueSeen> seen;
  } cases[] = {
      {"ten seconds before AOS", 90, {{90, PassCue::BeforeAos}, {101, PassCue::Aos}, {701, PassCue::Los}}},
      {"just after AOS", 105, {{105, PassCue::Aos}, {701, PassCue::Los}}},
      {"in the middle of the pass", 300, {{701, PassCue::Los}}},
      {"half a minute after LOS", 731, {}},
  };
  for (const auto& c : cases) {
    CueState cues;
    EXPECT_EQ(cuesFromTo(cues, aPass(), c.first, 800), c.seen) << c.when;
  }
  // Another pass begins the cues again.
  CueState cues;
  cuesFromTo(cues, aPass(), 0, 800);
  PassAhead following = aPass();
  following.pass.aos.at = plusMillis(kNoon, 6'000'400);
  following.pass.los.at = plusMillis(kNoon, 6'600'700);
  EXPECT_EQ(cuesFromTo(cues, following, 5900, 5960), (std::vector<CueSeen>{{5940, PassCue::BeforeAos}}));
}

// A page that shows no countdown looks at the pass only at the seconds
// where a look can give a tone or find the pass stale: that second is the
// first at which looking second by second would, wherever the looks began.
TEST(PassAhead, TheNextCueOrLookIsTheFirstSecondALookWouldFindOne) {
  PassAhead ahead = aPass();
  ahead.from = plusMillis(kNoon, -30'000);
  for (const std::int64_t first : {-20, 0, 38, 39, 40, 41, 90, 100, 101, 105, 300, 699, 700}) {
    SCOPED_TRACE(first);
    CueState cues;
    cuesFromTo(cues, ahead, first, first);  // the look made on entering
    std::int64_t expected = first + 1;
    for (;; ++expected) {
      CueState copy = cues;
      const UtcInstant at = plusMillis(kNoon, expected * 1000);
      if (takeCue(copy, ahead, at) || passAheadIsStale(ahead, at)) break;
    }
    const UtcInstant due = nextCueOrLookAt(cues, ahead);
    EXPECT_EQ(due.unixMillis - kNoon.unixMillis, expected * 1000);
  }
  // A pass met for the first time has all its cues to come.
  EXPECT_EQ(nextCueOrLookAt(CueState{}, ahead).unixMillis - kNoon.unixMillis, 40'000);
  // No pass, or one always up: the hour after the look.
  for (const PassAhead::Kind kind : {PassAhead::Kind::NoPass, PassAhead::Kind::AlwaysUp}) {
    ahead.kind = kind;
    EXPECT_EQ(nextCueOrLookAt(CueState{}, ahead), plusMillis(ahead.from, 3'600'000));
  }
}

}  // namespace
}  // namespace ky
