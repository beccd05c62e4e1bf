// SPDX-License-Identifier: GPL-3.0-or-later
// The pass ahead as the main and tracking screens keep it: found once, and
// again only when the satellite, its elements, the station or the model
// change, or when its pass has set; its tones given once each, the LOS one
// too although the next pass is then looked for.
#include "state/pass_watch.h"

#include <gtest/gtest.h>

#include <vector>

#include "calendar/unix_seconds.h"
#include "support/tracking_station.h"

namespace ky {
namespace {

// KYSAT-1 over the tracking station: AOS at 10:04:27, LOS at 10:14:22 on
// 2026-06-21 (ky_pz-predict passes --exact).
const UtcInstant kNine = instantOfUnixSeconds(unixSecondsOf({2026, 6, 21, 9, 0, 0}));

UtcInstant at(int hour, int minute, int second) {
  return instantOfUnixSeconds(unixSecondsOf({2026, 6, 21, hour, minute, second}));
}

LoadedSatellite loaded(const StationSettings& settings) {
  std::optional<LoadedSatellite> satellite = loadSatellite(settings);
  EXPECT_TRUE(satellite.has_value());
  return std::move(satellite).value();
}

TEST(PassWatch, LooksAheadAgainOnlyWhenWhatItLookedForChangesOrThePassHasSet) {
  StationSettings settings = trackingStation();
  const LoadedSatellite satellite = loaded(settings);
  PassWatch watch;
  PassGlance glance = glanceAtPass(watch, satellite, settings, kNine);
  EXPECT_TRUE(glance.newPass);
  ASSERT_TRUE(watch.ahead.has_value());
  const UtcInstant aos = watch.ahead->pass.aos.at, los = watch.ahead->pass.los.at;
  EXPECT_EQ(wholeUnixSecondOf(aos), unixSecondsOf({2026, 6, 21, 10, 4, 27}));
  EXPECT_EQ(wholeUnixSecondOf(los), unixSecondsOf({2026, 6, 21, 10, 14, 22}));

  // Second by second up to the LOS: the same finding all the way.
  for (UtcInstant t = kNine; t.unixMillis < los.unixMillis - 1000; t = plusMillis(t, 7'000)) {
    glance = glanceAtPass(watch, satellite, settings, t);
    ASSERT_FALSE(glance.newPass) << t.unixMillis;
    ASSERT_EQ(watch.lookedAt, kNine);
    ASSERT_TRUE(glance.countdown.has_value());
  }
  EXPECT_EQ(glance.countdown->kind, Countdown::Kind::LosIn);

  // After the LOS the next pass.
  const UtcInstant after = plusMillis(los, 2'000);
  glance = glanceAtPass(watch, satellite, settings, after);
  EXPECT_TRUE(glance.newPass);
  EXPECT_EQ(watch.lookedAt, after);
  EXPECT_GT(watch.ahead->pass.aos.at, los);
  EXPECT_EQ(glance.countdown->kind, Countdown::Kind::AosIn);

  // Each change of what it was found for looks again.
  const auto looksAgain = [&](const LoadedSatellite& changed, const StationSettings& with, const char* what) {
    const UtcInstant t = plusMillis(watch.lookedAt, 1000);
    glanceAtPass(watch, changed, with, t);
    EXPECT_EQ(watch.lookedAt, t) << what;
    const UtcInstant later = plusMillis(t, 1000);
    glanceAtPass(watch, changed, with, later);
    EXPECT_EQ(watch.lookedAt, t) << what << ": and then not again";
  };
  StationSettings moved = settings;
  moved.latitudeDeg = 37;
  looksAgain(loaded(moved), moved, "another station");
  StationSettings sgp4 = moved;
  sgp4.orbitModel = "SGP4";
  looksAgain(loaded(sgp4), sgp4, "another model");
  LoadedSatellite newer = loaded(sgp4);
  newer.line1.replace(20, 12, "172.50000000");
  looksAgain(newer, sgp4, "new elements");
  StationSettings sun = sgp4;
  sun.satelliteName = "SUN";
  looksAgain(loaded(sun), sun, "the sun");
  // The sun rises and sets too: a day-long pass.
  ASSERT_TRUE(watch.ahead.has_value());
  EXPECT_EQ(watch.ahead->kind, PassAhead::Kind::Pass);
  EXPECT_GT(durationMillis(watch.ahead->pass), 8 * 3'600'000);
  EXPECT_LT(durationMillis(watch.ahead->pass), 18 * 3'600'000);
}

TEST(PassWatch, GivesTheTonesOfAPassOnceEachTheLosOneBeforeTheNextPassIsFound) {
  const StationSettings settings = trackingStation();
  const LoadedSatellite satellite = loaded(settings);
  PassWatch watch;
  std::vector<std::pair<PassCue, UtcInstant>> cues;
  for (UtcInstant t = at(10, 2, 0); t <= at(10, 16, 0); t = plusMillis(t, 1000))
    if (const std::optional<PassCue> cue = glanceAtPass(watch, satellite, settings, t).cue) cues.emplace_back(*cue, t);
  ASSERT_EQ(cues.size(), 3u);
  EXPECT_EQ(cues[0], std::make_pair(PassCue::BeforeAos, at(10, 3, 27)));
  EXPECT_EQ(cues[1], std::make_pair(PassCue::Aos, at(10, 4, 28)));
  EXPECT_EQ(cues[2], std::make_pair(PassCue::Los, at(10, 14, 23)));
}

TEST(PassWatch, AModelThatGivesNoPositionGivesNoCountdown) {
  StationSettings settings = trackingStation();
  settings.orbitModel = "SGP4";
  LoadedSatellite refused = loaded(settings);
  refused.line1.back() = refused.line1.back() == '0' ? '1' : '0';  // a checksum that does not add up
  refused.ephemeris = Ephemeris::sgp4(stationPosition(settings), refused.line1, refused.line2);
  ASSERT_FALSE(refused.ephemeris.failure().empty());
  PassWatch watch;
  const PassGlance glance = glanceAtPass(watch, refused, settings, kNine);
  EXPECT_FALSE(glance.countdown.has_value());
  EXPECT_FALSE(glance.cue.has_value());
  EXPECT_FALSE(watch.ahead.has_value());
}

}  // namespace
}  // namespace ky
