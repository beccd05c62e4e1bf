// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock_text.h"
#include "platform/headless.h"

#include <gtest/gtest.h>

namespace ky {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// Drives a host without a window, a clock set by hand and a port that only records, all in memory.
// Tests queue keys first and read them back through pollKey and waitKey, while onPoll, idle and
// requestQuit act on the same host, so the order of calls decides the result. Frames fall due
// through the time given to idle, and clock readings move through the advance and set calls. A
// script that runs dry ends in HeadlessScriptEnded instead of hanging, and a quit request ends in
// QuitRequested.
TEST(HeadlessHost, ScriptedKeysComeInOrderThenNothing) {
  Headless h;
  h.host.pushKey(extendedKey(scan::F5));
  h.host.pushText("a;\r");
  EXPECT_EQ(h.host.pollKey(), extendedKey(scan::F5));
  EXPECT_EQ(h.host.waitKey(), "a");
  EXPECT_EQ(h.host.pollKey(), ";");
  EXPECT_EQ(h.host.pollKey(), KeyCode(1, kEnter));
  EXPECT_EQ(h.host.pollKey(), "");
}

TEST(HeadlessHost, DelayedKeyArrivesAfterThatManyEmptyPolls) {
  Headless h;
  h.host.pushKey("x");
  // The delay counts empty polls: after "x", two polls return "" and the third returns "y".
  h.host.pushKeyAfterPolls("y", 2);
  EXPECT_EQ(h.host.pollKey(), "x");  // the countdown starts once "x" is used
  EXPECT_EQ(h.host.pollKey(), "");
  EXPECT_EQ(h.host.pollKey(), "");
  EXPECT_EQ(h.host.pollKey(), "y");
  EXPECT_EQ(h.host.pollKey(), "");
}

TEST(HeadlessHost, WaitKeyTakesADelayedKeyAtOnceAndEndsTheScriptWhenEmpty) {
  Headless h;
  // waitKey skips the 1000 empty polls instead of counting them down. With the script used up, a
  // second wait could never end, so it throws.
  h.host.pushKeyAfterPolls("z", 1000);
  EXPECT_EQ(h.host.waitKey(), "z");
  EXPECT_THROW(h.host.waitKey(), HeadlessScriptEnded);
}

TEST(HeadlessHost, EndlessPollingEndsTheScript) {
  Headless h;
  long polls = 0;
  try {
    for (;;) {
      h.host.pollKey();
      // Reached only when pollKey returns, so the poll that throws is not counted. That is why the
      // total is one below the limit.
      ++polls;
    }
  } catch (const HeadlessScriptEnded&) {
  }
  EXPECT_EQ(polls, HeadlessHost::kEmptyPollLimit - 1);
}

TEST(HeadlessHost, OnPollRunsBeforeTheScriptIsRead) {
  Headless h;
  int calls = 0;
  h.host.onPoll = [&] {
    // pollKey makes the first call and finds nothing. waitKey makes the second, and the key pushed
    // there must be seen by that same wait, or it would end the script.
    if (++calls == 2) h.host.pushKey("k");
  };
  EXPECT_EQ(h.host.pollKey(), "");
  EXPECT_EQ(h.host.waitKey(), "k");
  EXPECT_EQ(calls, 2);
}

TEST(HeadlessHost, QuitBeatsQueuedKeysButNotIdle) {
  Headless h;
  h.host.pushText("12");
  EXPECT_FALSE(h.host.quitRequested());
  // The request stays set after it has been thrown: poll and wait both throw although "1" and "2"
  // are still queued.
  h.host.requestQuit();
  EXPECT_TRUE(h.host.quitRequested());
  EXPECT_THROW(h.host.pollKey(), QuitRequested);
  EXPECT_THROW(h.host.waitKey(), QuitRequested);
  EXPECT_NO_THROW(h.host.idle(milliseconds(5)));
  EXPECT_TRUE(h.host.quitRequested());
}

TEST(HeadlessHost, QuitRequestedFromOnPollStopsThatPoll) {
  Headless h;
  h.host.pushKey("a");
  // "a" is already queued, so the poll would return it if quit were checked only before onPoll
  // runs.
  h.host.onPoll = [&] { h.host.requestQuit(); };
  EXPECT_THROW(h.host.pollKey(), QuitRequested);
}

TEST(HeadlessHost, FullQueueDropsTheNewestKey) {
  Headless h;
  for (std::size_t i = 0; i < EventHost::kKeyQueueCapacity; ++i) h.host.pushKey("a");
  // One key beyond the capacity is dropped and counted. Reading back nothing but "a" shows that
  // the older keys were kept.
  h.host.pushKey("b");
  EXPECT_EQ(h.host.droppedKeys(), 1);
  for (std::size_t i = 0; i < EventHost::kKeyQueueCapacity; ++i) ASSERT_EQ(h.host.pollKey(), "a");
  EXPECT_EQ(h.host.pollKey(), "");
}

TEST(HeadlessHost, DiscardDropsQueuedKeys) {
  Headless h;
  h.host.pushText("abc");
  h.host.discardKeys();
  EXPECT_EQ(h.host.pollKey(), "");
}

TEST(HeadlessHost, FramesAreShownBeforeWaitingAndWhenPollingIsDue) {
  Headless h;
  h.host.pushText("ab");
  h.host.waitKey();
  EXPECT_EQ(h.host.presentCount(), 1);
  for (int i = 0; i < 100; ++i) h.host.pollKey();  // no time passes: no frame
  EXPECT_EQ(h.host.presentCount(), 1);
  // 10 ms is too short for a new frame, so the next poll shows none. The second 10 ms makes 20,
  // and the poll after it shows frame 2.
  h.host.idle(milliseconds(10));
  h.host.pollKey();
  EXPECT_EQ(h.host.presentCount(), 1);
  h.host.idle(milliseconds(10));
  h.host.pollKey();
  EXPECT_EQ(h.host.presentCount(), 2);
  // A direct present counts at once, whether or not a frame is due.
  h.host.present();
  EXPECT_EQ(h.host.presentCount(), 3);
  EXPECT_EQ(h.host.idles(), (std::vector<microseconds>{milliseconds(10), milliseconds(10)}));
}

TEST(FakeClock, AdvancesAcrossDaysMonthsAndYears) {
  struct Case {
    // Leap years decide two rows: 86400 seconds after 28 February is the 29th in 2024 but 1 March
    // in 2025. In the last row 3 * 3600 + 61 is 10861 seconds, which takes 10:00:00 to 13:01:01.
    ClockReading start;
    long long seconds;
    ClockReading expected;
  } cases[] = {
      {{2026, 12, 31, 23, 59, 59}, 1, {2027, 1, 1, 0, 0, 0}},
      {{2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},
      {{2025, 2, 28, 12, 0, 0}, 86400, {2025, 3, 1, 12, 0, 0}},
      {{2026, 1, 1, 0, 0, 0}, -1, {2025, 12, 31, 23, 59, 59}},
      {{2026, 6, 21, 10, 0, 0}, 3 * 3600 + 61, {2026, 6, 21, 13, 1, 1}},
  };
  for (const Case& c : cases) {
    FakeClock clock(c.start);
    clock.advanceSeconds(c.seconds);
    const ClockReading r = clock.now();
    EXPECT_EQ(dateText(r) + " " + timeText(r), dateText(c.expected) + " " + timeText(c.expected))
        << dateText(c.start) << " " << timeText(c.start) << " + " << c.seconds;
  }
}

TEST(FakeClock, MillisecondsCarryIntoTheSecondsBothWays) {
  FakeClock clock(ClockReading{2026, 12, 31, 23, 59, 59, 900});
  // 59.900 s plus 150 ms is 60.050 s, which carries through minute, hour, day and month into 2027
  // and leaves 50 ms.
  clock.advanceMillis(150);
  const ClockReading later = clock.now();
  EXPECT_EQ(later.year, 2027);
  EXPECT_EQ(later.second, 0);
  EXPECT_EQ(later.millisecond, 50);
  // 50 - 51 is -1 ms, so a second is borrowed: back to second 59 of 2026 with 999 ms.
  clock.advanceMillis(-51);
  EXPECT_EQ(clock.now().year, 2026);
  EXPECT_EQ(clock.now().second, 59);
  EXPECT_EQ(clock.now().millisecond, 999);
  clock.advanceSeconds(2);  // whole seconds keep the milliseconds
  EXPECT_EQ(clock.now().second, 1);
  EXPECT_EQ(clock.now().millisecond, 999);
  // Exactly two seconds back from 1.999 s crosses the minute to 59.999 s, with the milliseconds
  // unchanged.
  clock.advanceMillis(-2000);
  EXPECT_EQ(clock.now().second, 59);
  EXPECT_EQ(clock.now().millisecond, 999);
}

TEST(FakeClock, SettingTheDateKeepsTheTimeAndTheOtherWayRound) {
  FakeClock clock({2026, 6, 21, 10, 30, 15});
  EXPECT_EQ(clock.setDate(2027, 1, 2), "");
  EXPECT_EQ(clock.setTime(8, 5, 0), "");
  const ClockReading r = clock.now();
  // An empty return means the change was accepted. dateText puts the month first, while the
  // recorded requests put the year first.
  EXPECT_EQ(dateText(r) + " " + timeText(r), "01-02-2027 08:05:00");
  EXPECT_EQ(clock.setRequests, (std::vector<std::string>{"date 2027-01-02", "time 08:05:00"}));
}

TEST(FakeClock, RefusalIsRecordedAndChangesNothing) {
  FakeClock clock({2026, 6, 21, 10, 0, 0});
  // Set calls return this text until it is replaced, and an empty text lifts the refusal. The
  // refused request is still recorded, but the hour stays 10.
  clock.refuseWith("permission denied");
  EXPECT_EQ(clock.setTime(11, 0, 0), "permission denied");
  EXPECT_EQ(clock.now().hour, 10);
  EXPECT_EQ(clock.setRequests, std::vector<std::string>{"time 11:00:00"});
  clock.refuseWith("");
  EXPECT_EQ(clock.setTime(11, 0, 0), "");
  EXPECT_EQ(clock.now().hour, 11);
}

TEST(FakeClock, ImpossibleValuesAreRefused) {
  FakeClock clock;
  // Unlike a refusal through refuseWith, impossible values are not recorded: only 29 February
  // 2028, a leap day, reaches setRequests.
  EXPECT_EQ(clock.setDate(2026, 2, 29), "invalid date");
  EXPECT_EQ(clock.setDate(2026, 13, 1), "invalid date");
  EXPECT_EQ(clock.setTime(24, 0, 0), "invalid time");
  EXPECT_EQ(clock.setDate(2028, 2, 29), "");
  EXPECT_EQ(clock.setRequests, std::vector<std::string>{"date 2028-02-29"});
}

TEST(RecordingPort, KeepsWritesAndPausesInOrder) {
  RecordingPort port;
  port.write(0x37A, 8);
  port.pause(milliseconds(1));
  port.write(0x378, 200);
  ASSERT_EQ(port.events().size(), 3u);
  // kind tells which fields matter: address and value for a write, duration for a pause.
  EXPECT_EQ(port.events()[0].kind, RecordingPort::Event::Write);
  EXPECT_EQ(port.events()[0].address, 0x37A);
  EXPECT_EQ(port.events()[0].value, 8);
  EXPECT_EQ(port.events()[1].kind, RecordingPort::Event::Pause);
  EXPECT_EQ(port.events()[1].duration, milliseconds(1));
  EXPECT_EQ(port.events()[2].value, 200);
  port.clear();
  EXPECT_TRUE(port.events().empty());
}

TEST(RecordingPort, GivenAHostItsPausesButNotItsHeldOnesLetTheHostIdle) {
  HeadlessHost host;
  // The port is given a pointer to the host, so the host is declared first and outlives it.
  RecordingPort port(&host);
  // Both pauses become events, but only the 2 ms one reaches the host's idle.
  port.holdPause(milliseconds(1));
  port.pause(milliseconds(2));
  ASSERT_EQ(port.events().size(), 2u);
  EXPECT_TRUE(port.events()[0].held);
  EXPECT_FALSE(port.events()[1].held);
  EXPECT_EQ(host.idles(), std::vector<microseconds>{milliseconds(2)});
}

TEST(HeadlessHost, IdlingShowsAFrameOnceOneIsDue) {
  Headless h;
  h.host.idle(milliseconds(10));
  // idle checks for a due frame before adding its own time: this call sees 10 ms and shows
  // nothing, the next sees 20.
  h.host.idle(milliseconds(10));
  EXPECT_EQ(h.host.presentCount(), 0);
  h.host.idle(milliseconds(1));  // 20 ms have passed since the last frame
  EXPECT_EQ(h.host.presentCount(), 1);
}

}  // namespace
}  // namespace ky
