#include "pointing/pass_look_ahead.h"

#include <gtest/gtest.h>

#include "fake_sky.h"
#include "orbit/orbit_failure.h"

namespace ky {
namespace {

constexpr std::int64_t kMinute = 60'000;
const UtcInstant kAos{1'700'000'000'000};

TEST(PassLookAhead, TheNextPassFromAosToLosToTheSecond) {
  const FakeSky sky{kAos, 100 * kMinute, 10 * kMinute, 300, 94};
  const PassSamples pass = samplePassAhead(sky, plusMillis(kAos, -42 * kMinute));
  ASSERT_FALSE(pass.empty());
  EXPECT_GE(pass.front().instant, kAos);
  EXPECT_LT(pass.front().instant, plusMillis(kAos, 1000));
  const UtcInstant los = plusMillis(kAos, 10 * kMinute);
  EXPECT_LE(pass.back().instant, los);
  EXPECT_GT(pass.back().instant, plusMillis(los, -1000));
  for (std::size_t i = 1; i < pass.size(); ++i) {
    EXPECT_LE(pass[i].instant.unixMillis - pass[i - 1].instant.unixMillis, 5000);
    EXPECT_GE(pass[i].elevationDeg, 0);
  }
  EXPECT_NEAR(pass.front().azimuthDeg, 300, 0.5);
  EXPECT_NEAR(pass.back().azimuthDeg, 94, 0.5);
}

TEST(PassLookAhead, ThePassInProgressFromTheMomentLookedFrom) {
  const FakeSky sky{kAos, 100 * kMinute, 10 * kMinute, 300, 94};
  const UtcInstant now = plusMillis(kAos, 4 * kMinute + 321);
  const PassSamples pass = samplePassAhead(sky, now);
  ASSERT_FALSE(pass.empty());
  EXPECT_EQ(pass.front().instant, now);
  EXPECT_GT(pass.back().instant, plusMillis(kAos, 10 * kMinute - 1000));
}

TEST(PassLookAhead, NoPassWithinTheSpanAndOneThatNeverSets) {
  const FakeSky never{kAos, 100 * kMinute, 0, 0, 0};
  EXPECT_TRUE(samplePassAhead(never, kAos).empty());
  // A pass beginning just past the span is not found.
  const FakeSky later{kAos, 100 * kMinute, 10 * kMinute, 20, 160};
  EXPECT_TRUE(samplePassAhead(later, plusMillis(kAos, -61 * kMinute), 60 * kMinute).empty());
  EXPECT_FALSE(samplePassAhead(later, plusMillis(kAos, -59 * kMinute), 60 * kMinute).empty());
  // Up all the time: the pass ends where the span does, sampled sparsely.
  const auto alwaysUp = [](UtcInstant) {
    LookAngles a;
    a.azimuthDeg = 180;
    a.elevationDeg = 30;
    return a;
  };
  const PassSamples day = samplePassAhead(alwaysUp, kAos);
  EXPECT_EQ(day.back().instant, plusMillis(kAos, kPassSearchSpanMillis));
  EXPECT_LE(day.size(), 722u);
}

TEST(PassLookAhead, AModelThatFailsAheadGivesNoPass) {
  const FakeSky sky{kAos, 100 * kMinute, 10 * kMinute, 300, 94};
  const auto failsLater = [&](UtcInstant t) {
    if (t > plusMillis(kAos, 5 * kMinute)) throw OrbitFailure("overflow");
    return sky(t);
  };
  EXPECT_TRUE(samplePassAhead(failsLater, plusMillis(kAos, -kMinute)).empty());
}

}  // namespace
}  // namespace ky
