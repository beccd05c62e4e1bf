// SPDX-License-Identifier: GPL-3.0-or-later
// The host that keeps a watch's appointments while the program waits for
// keys: each wait broken where the watch asks to run, the time asked kept in
// all, and nothing changed without a watch.
#include "platform/watched_host.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/headless.h"

namespace ky {
namespace {

using std::chrono::milliseconds;

struct WatchedHostTest : ::testing::Test {
  HeadlessHost inner;
  WatchedHost host{inner};
  int runs = 0;

  WatchedHostTest() { inner.onPoll = [] {}; }  // the waits may end empty

  // A watch that asks, run after run, for the times given, then for none.
  void watchAsking(std::vector<std::optional<milliseconds>> asked) {
    host.setWatch([this, asked] {
      const std::size_t run = std::size_t(runs++);
      return run < asked.size() ? asked[run] : std::nullopt;
    });
  }
};

TEST_F(WatchedHostTest, WithoutAWatchEveryCallIsTheInnerHosts) {
  EXPECT_EQ(host.waitKeyFor(milliseconds(60'000)), KeyCode{});
  EXPECT_EQ(inner.keyWaits(), (std::vector<milliseconds>{milliseconds(60'000)}));
  inner.pushKey("x");
  EXPECT_EQ(host.waitKey(), KeyCode{"x"});
  inner.onPoll = nullptr;
  EXPECT_THROW(host.waitKey(), HeadlessScriptEnded);
}

TEST_F(WatchedHostTest, AWaitIsBrokenWhereTheWatchAsksAndLastsAsLongInAll) {
  watchAsking({milliseconds(10'000), milliseconds(20'000), std::nullopt});
  EXPECT_EQ(host.waitKeyFor(milliseconds(60'000)), KeyCode{});
  EXPECT_EQ(inner.keyWaits(),
            (std::vector<milliseconds>{milliseconds(10'000), milliseconds(20'000), milliseconds(30'000)}));
  EXPECT_EQ(runs, 3);
}

TEST_F(WatchedHostTest, AWatchDueLaterThanTheWaitLeavesItWhole) {
  watchAsking({milliseconds(90'000)});
  EXPECT_EQ(host.waitKeyFor(milliseconds(60'000)), KeyCode{});
  EXPECT_EQ(inner.keyWaits(), (std::vector<milliseconds>{milliseconds(60'000)}));
}

TEST_F(WatchedHostTest, AWaitForAKeyWakesForTheWatchUntilTheKeyComes) {
  watchAsking({milliseconds(5'000), milliseconds(7'000), milliseconds(9'000)});
  inner.pushKeyAfterPolls("k", 2);
  EXPECT_EQ(host.waitKey(), KeyCode{"k"});
  EXPECT_EQ(inner.keyWaits(), (std::vector<milliseconds>{milliseconds(5'000), milliseconds(7'000)}));
  EXPECT_EQ(runs, 3);
  // Once the watch asks for nothing more, the wait is the inner one's.
  inner.pushKey("l");
  EXPECT_EQ(host.waitKey(), KeyCode{"l"});
  EXPECT_EQ(inner.keyWaits().size(), 2u);
}

TEST_F(WatchedHostTest, APollRunsTheWatchAndAKeyThereEndsAWaitAtOnce) {
  watchAsking({milliseconds(5'000), milliseconds(5'000)});
  EXPECT_EQ(host.pollKey(), KeyCode{});
  EXPECT_EQ(runs, 1);
  inner.pushKey("y");
  EXPECT_EQ(host.waitKeyFor(milliseconds(60'000)), KeyCode{"y"});
  EXPECT_TRUE(inner.keyWaits().empty());
  host.setWatch({});
  EXPECT_FALSE(host.watching());
}

}  // namespace
}  // namespace ky
