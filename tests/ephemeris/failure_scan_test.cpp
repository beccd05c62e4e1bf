// SPDX-License-Identifier: GPL-3.0-or-later
// The search for the end of an orbit, on a model made up here: the end to
// the millisecond, and a failure of the model just before the end the scan
// found given as that end.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "ephemeris/failure_scan.h"

namespace ky {
namespace {

constexpr std::int64_t kEpoch = 1'782'000'000'000;

// A model that fails from `endMillis` after the epoch on, and for a moment
// in `dip` before it (shorter than the scan's steps, so that its grid may
// step over it).
FailureProbe probeOf(std::int64_t endMillis, std::int64_t dipFrom = 0, std::int64_t dipTo = 0) {
  FailureProbe probe;
  probe.mayFailFrom = [](std::int64_t from, std::int64_t) { return std::optional<std::int64_t>(from); };
  probe.faultAt = [=](std::int64_t millis) -> std::optional<ModelFault> {
    const std::int64_t t = millis - kEpoch;
    if (t >= endMillis) return ModelFault{"decayed", true};
    if (t >= dipFrom && t < dipTo) return ModelFault{"below the ground", true};
    return std::nullopt;
  };
  probe.fineStepMillis = 10'000;
  return probe;
}

TEST(FailureScan, TheEndIsTheFirstFailingMillisecond) {
  for (const std::int64_t end : {std::int64_t{86'400'123}, std::int64_t{20'001}, std::int64_t{3'600'000}}) {
    FailureScan scan(UtcInstant{kEpoch}, probeOf(end));
    EXPECT_EQ(scan.endBy(UtcInstant{kEpoch + end - 1}), nullptr) << end;
    const OrbitEnd* found = scan.endBy(UtcInstant{kEpoch + end});
    ASSERT_NE(found, nullptr) << end;
    EXPECT_EQ(found->at.unixMillis, kEpoch + end);
    EXPECT_EQ(found->reason, "decayed");
  }
}

TEST(FailureScan, AFailureJustBeforeTheEndIsTheEnd) {
  // A dip of 3 s, 40 s before the end, between two of the scan's instants.
  const std::int64_t end = 3'600'000, dipFrom = end - 40'000 + 2'000, dipTo = dipFrom + 3'000;
  FailureScan scan(UtcInstant{kEpoch}, probeOf(end, dipFrom, dipTo));
  ASSERT_EQ(scan.endBy(UtcInstant{kEpoch + dipFrom + 1'000}), nullptr);  // stepped over
  const OrbitEnd* given = scan.endOfFailureAt(UtcInstant{kEpoch + dipFrom + 1'000});
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given->at.unixMillis, kEpoch + end);
  // Asked first on a fresh scan: the same.
  FailureScan fresh(UtcInstant{kEpoch}, probeOf(end, dipFrom, dipTo));
  ASSERT_NE(fresh.endOfFailureAt(UtcInstant{kEpoch + dipFrom}), nullptr);
  EXPECT_EQ(fresh.endOfFailureAt(UtcInstant{kEpoch + dipFrom})->at.unixMillis, kEpoch + end);
}

TEST(FailureScan, AFailureFarBeforeTheEndOrBeforeTheEpochIsItsOwn) {
  // The dip a day before the end: the satellite's end is not that near.
  const std::int64_t end = 3 * kMillisPerDay, dipFrom = end - kMillisPerDay + 2'000;
  FailureScan scan(UtcInstant{kEpoch}, probeOf(end, dipFrom, dipFrom + 3'000));
  EXPECT_EQ(scan.endOfFailureAt(UtcInstant{kEpoch + dipFrom}), nullptr);
  // Scanned to the end by another caller meanwhile: still none.
  ASSERT_NE(scan.endBy(UtcInstant{kEpoch + 4 * kMillisPerDay}), nullptr);
  EXPECT_EQ(scan.endOfFailureAt(UtcInstant{kEpoch + dipFrom}), nullptr);
  FailureScan early(UtcInstant{kEpoch}, probeOf(60'000));
  EXPECT_EQ(early.endOfFailureAt(UtcInstant{kEpoch - 1'000}), nullptr);
}

}  // namespace
}  // namespace ky
