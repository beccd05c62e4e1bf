// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/link_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

#include "support/hamlib_daemon.h"

namespace ky {
namespace {

using namespace std::chrono_literals;
using Phase = LinkStatus::Phase;

// What a fake far end saw and how it behaves; shared by the test and the
// device that the worker drives on its thread.
struct FakeEnd {
  std::mutex m;
  bool refuseOpen = false;       // the next opens fail ("connection refused")
  bool loseNextApply = false;    // the next command loses the link
  int refuseApplies = 0;         // so many commands are refused next, the link stays up
  bool refuseReads = false;      // every reading is refused ("invalid parameter")
  bool badReads = false;         // every reading is one that cannot be meant
  bool flapReads = false;        // readings are refused and taken by turns
  bool holdApply = false;        // a command waits until released
  bool holdOpen = false;         // an open waits until released or interrupted
  bool interrupted = false;
  bool deviceGone = false;
  int opens = 0;
  int closes = 0;
  int polls = 0;
  int applies = 0;  // commands tried, taken or not
  std::vector<int> applied;

  template <class F>
  auto with(F f) {
    std::lock_guard lock(m);
    return f();
  }
};

struct FakeDevice {
  using Command = int;
  using Report = int;
  using Info = int;  // the number of the opening
  std::shared_ptr<FakeEnd> end;

  explicit FakeDevice(std::shared_ptr<FakeEnd> farEnd) : end(std::move(farEnd)) {}
  FakeDevice(FakeDevice&& other) noexcept : end(std::move(other.end)) {}
  ~FakeDevice() {
    if (end) end->with([&] { return end->deviceGone = true; });
  }

  // Waits while `held` holds; false when interrupted meanwhile.
  bool waitWhile(bool FakeEnd::*held) {
    for (;;) {
      {
        std::lock_guard lock(end->m);
        if (end->interrupted) return false;
        if (!(end.get()->*held)) return true;
      }
      std::this_thread::sleep_for(1ms);
    }
  }

  LinkResult open() {
    end->with([&] { return ++end->opens; });
    if (!waitWhile(&FakeEnd::holdOpen)) return LinkResult::lost("interrupted");
    std::lock_guard lock(end->m);
    if (end->refuseOpen) return LinkResult::lost("connection refused");
    return LinkResult::ok();
  }
  void close() { end->with([&] { return ++end->closes; }); }
  LinkResult apply(const int& command, std::optional<int>&) {
    end->with([&] { return ++end->applies; });
    if (!waitWhile(&FakeEnd::holdApply)) return LinkResult::lost("interrupted");
    std::lock_guard lock(end->m);
    if (end->loseNextApply) {
      end->loseNextApply = false;
      return LinkResult::lost("broken pipe");
    }
    if (end->refuseApplies > 0) {
      --end->refuseApplies;
      return LinkResult::refused({"invalid parameter", {}, 0});
    }
    end->applied.push_back(command);
    return LinkResult::ok();
  }
  LinkResult poll(int& report) {
    std::lock_guard lock(end->m);
    report = ++end->polls;
    if (end->refuseReads || (end->flapReads && end->polls % 2 == 0))
      return LinkResult::refused({"invalid parameter", {}, 0});
    LinkResult read = LinkResult::ok();
    read.readingIgnored = end->badReads;
    return read;
  }
  int info() const { return end->opens; }
  void interrupt() { end->with([&] { return end->interrupted = true; }); }
};

// Every change gives its line at once (linePeriod 0).
constexpr LinkTiming kQuick{20ms, 60ms, 0ms, 5000ms, 0ms};

// The far end as it is before the link starts.
using FarEnd = std::function<void(FakeEnd&)>;

struct Fixture {
  std::shared_ptr<FakeEnd> end = std::make_shared<FakeEnd>();
  std::ostringstream diag;
  std::unique_ptr<LinkWorker<FakeDevice>> worker;

  explicit Fixture(LinkTiming timing = kQuick, const FarEnd& farEnd = {}) {
    if (farEnd) farEnd(*end);
    worker = std::make_unique<LinkWorker<FakeDevice>>("rotator test:1", FakeDevice{end}, timing, diag);
  }
  std::vector<int> applied() { return end->with([&] { return end->applied; }); }
  int closes() { return end->with([&] { return end->closes; }); }
  Phase phase() { return worker->status().phase; }
  bool connected() { return phase() == Phase::Connected; }
};


TEST(LinkWorker, OnlyTheNewestWaitingCommandIsSent) {
  Fixture f;
  ASSERT_TRUE(eventually([&] { return f.connected(); }));
  f.end->with([&] { return f.end->holdApply = true; });
  f.worker->post(1);  // taken by the worker, which now waits on the far end
  std::this_thread::sleep_for(30ms);
  // The screen loop goes on posting while the far end is slow: no post waits.
  EXPECT_LT(timed([&] {
              for (int c = 2; c <= 50; ++c) f.worker->post(c);
            }),
            50ms);
  f.end->with([&] { return f.end->holdApply = false; });
  ASSERT_TRUE(eventually([&] { return !f.applied().empty() && f.applied().back() == 50; }));
  const std::vector<int> sent = f.applied();
  EXPECT_EQ(sent.front(), 1);
  EXPECT_LE(sent.size(), 3u) << "commands that were overtaken were sent too";
  // The same command again is not sent again.
  f.worker->post(50);
  std::this_thread::sleep_for(60ms);
  EXPECT_EQ(f.applied().size(), sent.size());
}

TEST(LinkWorker, ReportsArriveAndALostLinkComesBackWithTheLastCommand) {
  Fixture f;
  ASSERT_TRUE(eventually([&] { return f.worker->report().has_value(); }));
  EXPECT_EQ(f.worker->info(), 1);
  f.worker->post(7);
  ASSERT_TRUE(eventually([&] { return f.applied() == std::vector<int>{7}; }));

  f.end->with([&] { f.end->refuseOpen = true; return f.end->loseNextApply = true; });
  f.worker->post(8);
  ASSERT_TRUE(eventually([&] { return f.phase() == Phase::Off; }));
  EXPECT_EQ(linkStatusText(f.worker->status()), "off: broken pipe");
  EXPECT_FALSE(f.worker->report().has_value());  // no stale position while the link is down
  EXPECT_FALSE(f.worker->info().has_value());
  // Tried again every retry period while the far end refuses.
  const int opensBefore = f.end->with([&] { return f.end->opens; });
  ASSERT_TRUE(eventually([&] { return f.end->with([&] { return f.end->opens; }) >= opensBefore + 2; }));
  EXPECT_EQ(linkStatusText(f.worker->status()), "off: connection refused");

  f.end->with([&] { return f.end->refuseOpen = false; });
  ASSERT_TRUE(eventually([&] { return f.connected(); }));
  // The command lost with the link is sent once it is back.
  ASSERT_TRUE(eventually([&] { return f.applied() == std::vector<int>{7, 8}; }));

  // One line for each change of state, none for the repeated refusals.
  EXPECT_EQ(linkLinesSoFar(f.diag),
            "ky_pz: rotator test:1: connected\n"
            "ky_pz: rotator test:1: off: broken pipe\n"
            "ky_pz: rotator test:1: off: connection refused\n"
            "ky_pz: rotator test:1: connected\n");
}

// A refused command leaves the link up and stays waiting: it is sent again
// at the link's pace until the far end takes it, or a newer one takes its
// place.
TEST(LinkWorker, ARefusedCommandIsSentAgainUntilItIsTaken) {
  Fixture f(LinkTiming{20ms, 60ms, 50ms, 5000ms, 0ms});
  ASSERT_TRUE(eventually([&] { return f.connected(); }));
  f.end->with([&] { return f.end->refuseApplies = 1000; });
  f.worker->post(3);
  ASSERT_TRUE(eventually([&] { return f.phase() == Phase::Refused; }));
  EXPECT_EQ(linkStatusText(f.worker->status()), "error: invalid parameter");
  // The readings go on well meanwhile: the refusal stays shown, and the
  // command is tried again, at the send interval's pace.
  const int polls = f.end->with([&] { return f.end->polls; });
  ASSERT_TRUE(eventually([&] { return f.end->with([&] { return f.end->polls; }) > polls + 2; }));
  EXPECT_EQ(f.phase(), Phase::Refused);
  const auto tried = [&] { return f.end->with([&] { return f.end->applies; }); };
  const int triesBefore = tried();
  std::this_thread::sleep_for(300ms);
  EXPECT_GE(tried() - triesBefore, 2);
  EXPECT_LE(tried() - triesBefore, 8);  // no faster than one a send interval
  // A newer command takes the refused one's place; once the far end takes
  // commands again, it is the one that arrives.
  f.worker->post(4);
  std::this_thread::sleep_for(100ms);
  f.end->with([&] { return f.end->refuseApplies = 0; });
  ASSERT_TRUE(eventually([&] { return f.connected(); }));
  EXPECT_EQ(f.applied(), std::vector<int>{4});
  // A refusal that passes: the command is taken at the next try.
  f.end->with([&] { return f.end->refuseApplies = 1; });
  f.worker->post(5);
  ASSERT_TRUE(eventually([&] { return f.applied() == std::vector<int>{4, 5}; }));
  EXPECT_EQ(f.end->with([&] { return f.end->opens; }), 1);
}

// The rotator's resting position at the program's end, refused once (a
// controller still busy): it is sent again and arrives before the link closes.
TEST(LinkWorker, ACommandRefusedAtTheEndIsSentAgain) {
  Fixture f(LinkTiming{1000ms, 60ms, 20ms, 5000ms, 0ms});
  ASSERT_TRUE(eventually([&] { return f.connected(); }));
  f.end->with([&] { return f.end->refuseApplies = 2; });
  f.worker->post(9);
  f.worker->stop();
  EXPECT_TRUE(f.worker->waitFinished(std::chrono::steady_clock::now() + 5s));
  EXPECT_EQ(f.applied(), std::vector<int>{9});
  EXPECT_EQ(f.end->with([&] { return f.end->applies; }), 3);
  EXPECT_EQ(f.closes(), 1);
}

// A far end that takes the connection but answers no read: it is never
// shown as connected, and the reason shows.
TEST(LinkWorker, ALinkWhoseReadsFailIsNeverConnected) {
  Fixture f;
  f.end->with([&] { return f.end->refuseReads = true; });
  ASSERT_TRUE(eventually([&] { return f.phase() == Phase::Refused; }));
  const int polls = f.end->with([&] { return f.end->polls; });
  ASSERT_TRUE(eventually([&] { return f.end->with([&] { return f.end->polls; }) > polls + 2; }));
  EXPECT_EQ(linkStatusText(f.worker->status()), "error: invalid parameter");
  EXPECT_FALSE(f.worker->report().has_value());
  EXPECT_EQ(linkLinesSoFar(f.diag), "ky_pz: rotator test:1: error: invalid parameter\n");
  // A command that goes through still leaves the failing reads shown.
  f.worker->post(5);
  ASSERT_TRUE(eventually([&] { return f.applied() == std::vector<int>{5}; }));
  std::this_thread::sleep_for(60ms);
  EXPECT_EQ(f.phase(), Phase::Refused);
}

TEST(LinkWorker, ReadingsThatCannotBeMeantAreLeftOutAndCounted) {
  // Bad from the first reading on: none may be taken before.
  Fixture f(kQuick, [](FakeEnd& end) { end.badReads = true; });
  ASSERT_TRUE(eventually([&] { return f.worker->status().ignoredReadings >= 3; }));
  EXPECT_FALSE(f.worker->report().has_value());
  EXPECT_EQ(f.phase(), Phase::Connecting);  // no valid reply yet
  f.worker->post(1);  // a command that goes through is one
  ASSERT_TRUE(eventually([&] { return f.connected(); }));
  EXPECT_EQ(linkStatusText(f.worker->status()).rfind("connected, ", 0), 0u) << linkStatusText(f.worker->status());
  EXPECT_NE(linkStatusText(f.worker->status()).find(" readings ignored"), std::string::npos);
  // The count is no change of state: one line only.
  EXPECT_EQ(linkLinesSoFar(f.diag), "ky_pz: rotator test:1: connected\n");
}

// A link whose state changes at every reading writes one line a period,
// with the changes it held back counted.
TEST(LinkWorker, AFlappingLinkWritesALineAPeriodWithTheChangesCounted) {
  Fixture f(LinkTiming{20ms, 60ms, 0ms, 5000ms, 200ms});
  ASSERT_TRUE(eventually([&] { return f.connected(); }));
  f.end->with([&] { return f.end->flapReads = true; });
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(eventually([&] {
    return linkLinesSoFar(f.diag).find(" changes since the last line)\n") != std::string::npos;
  }));
  std::this_thread::sleep_for(500ms);
  const std::string lines = linkLinesSoFar(f.diag);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long count = std::count(lines.begin(), lines.end(), '\n');
  EXPECT_LE(count, 2 + long(seconds / 0.2)) << lines;  // ten changes a period, one line
  EXPECT_GE(count, 3) << lines;
}

TEST(LinkWorker, TheEndReturnsAtOnceAndTheLastCommandIsStillDelivered) {
  // A long send interval: the last command would wait, but the end of the
  // link does not; and a far end slow to take it does not hold the end.
  Fixture f(LinkTiming{1000ms, 60ms, 5000ms, 5000ms, 0ms});
  ASSERT_TRUE(eventually([&] { return f.connected(); }));
  f.worker->post(1);
  ASSERT_TRUE(eventually([&] { return f.applied().size() == 1; }));
  f.end->with([&] { return f.end->holdApply = true; });
  f.worker->post(2);
  EXPECT_LT(timed([&] { f.worker.reset(); }), 100ms);
  f.end->with([&] { return f.end->holdApply = false; });
  ASSERT_TRUE(eventually([&] { return f.applied() == std::vector<int>{1, 2} && f.closes() == 1; }));
  ASSERT_TRUE(eventually([&] { return f.end->with([&] { return f.end->deviceGone; }); }));
  EXPECT_EQ(linkLinesSoFar(f.diag), "ky_pz: rotator test:1: connected\n");  // nothing after the end
}

TEST(LinkWorker, StopWaitsForALinkThatIsUpAndNotForOneThatIsNot) {
  {
    Fixture f(LinkTiming{1000ms, 60ms, 5000ms, 5000ms, 0ms});
    ASSERT_TRUE(eventually([&] { return f.connected(); }));
    f.worker->post(1);
    ASSERT_TRUE(eventually([&] { return f.applied().size() == 1; }));
    f.worker->post(2);  // waits for the send interval
    f.worker->stop();
    EXPECT_TRUE(f.worker->waitFinished(std::chrono::steady_clock::now() + 5s));
    EXPECT_EQ(f.applied(), (std::vector<int>{1, 2}));
    EXPECT_EQ(f.closes(), 1);
  }
  {
    // Off, an hour from the next try: nothing to deliver, nothing to wait for.
    Fixture f(LinkTiming{20ms, 3600s, 0ms, 5000ms, 0ms}, [](FakeEnd& end) { end.refuseOpen = true; });
    ASSERT_TRUE(eventually([&] { return f.phase() == Phase::Off; }));
    f.worker->post(1);
    f.worker->stop();
    EXPECT_LT(timed([&] { f.worker->waitFinished(std::chrono::steady_clock::now() + 5s); }), 100ms);
    EXPECT_TRUE(f.applied().empty());
    EXPECT_EQ(f.end->with([&] { return f.end->opens; }), 1);
  }
}

TEST(LinkWorker, AnOpenThatHangsIsInterruptedAfterTheEndLimit) {
  // A host that takes the connection and never answers: the end returns at
  // once, the device is interrupted after endLimit and the thread ends, with
  // nothing more on the diagnostics and the command not sent.
  Fixture f(LinkTiming{20ms, 60ms, 0ms, 150ms, 0ms}, [](FakeEnd& end) { end.holdOpen = true; });
  ASSERT_TRUE(eventually([&] { return f.end->with([&] { return f.end->opens; }) == 1; }));
  f.worker->post(1);
  EXPECT_LT(timed([&] { f.worker.reset(); }), 100ms);
  EXPECT_FALSE(f.end->with([&] { return f.end->interrupted; }));
  ASSERT_TRUE(eventually([&] { return f.end->with([&] { return f.end->deviceGone; }); }, 5s));
  EXPECT_TRUE(f.end->with([&] { return f.end->interrupted; }));
  EXPECT_EQ(linkLinesSoFar(f.diag), "");
  EXPECT_TRUE(f.applied().empty());
}

// The program's end joins the threads of the links ended before, within its
// limit: one whose command hangs (a far end that took the connection and
// answers nothing) is hurried long before its own end limit.
TEST(LinkWorker, TheProgramsEndJoinsEveryLinkWithinItsLimit) {
  Fixture hanging(LinkTiming{20ms, 60ms, 0ms, 60000ms, 0ms});
  Fixture idle;
  ASSERT_TRUE(eventually([&] { return hanging.connected() && idle.connected(); }));
  hanging.end->with([&] { return hanging.end->holdApply = true; });
  hanging.worker->post(1);
  ASSERT_TRUE(eventually([&] { return hanging.end->with([&] { return hanging.end->applies; }) == 1; }));
  EXPECT_LT(timed([&] {
              hanging.worker.reset();
              idle.worker.reset();
            }),
            100ms);
  EXPECT_LT(timed([&] { EXPECT_TRUE(joinFinishingLinks(std::chrono::steady_clock::now() + 1500ms)); }), 1500ms);
  // Joined: the devices are gone, the hanging one interrupted, its command
  // never taken.
  EXPECT_TRUE(hanging.end->with([&] { return hanging.end->deviceGone && hanging.end->interrupted; }));
  EXPECT_TRUE(idle.end->with([&] { return idle.end->deviceGone; }));
  EXPECT_EQ(idle.closes(), 1);
  EXPECT_TRUE(hanging.applied().empty());
}

}  // namespace
}  // namespace ky
