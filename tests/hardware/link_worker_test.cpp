#include "hardware/link_worker.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

#include "support/hamlib_daemon.h"

namespace ky {
namespace {

using namespace std::chrono_literals;

// What a fake far end saw and how it behaves; shared by the test and the
// device that the worker drives on its thread.
struct FakeEnd {
  std::mutex m;
  bool refuseOpen = false;      // the next opens fail ("connection refused")
  bool loseNextApply = false;   // the next command loses the link
  bool refuseNextApply = false; // the next command is refused, the link stays
  bool holdApply = false;       // a command waits until released
  bool holdOpen = false;        // an open waits until released
  int opens = 0;
  int closes = 0;
  int polls = 0;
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
  std::shared_ptr<FakeEnd> end;

  LinkResult open() {
    {
      std::lock_guard lock(end->m);
      ++end->opens;
    }
    for (;;) {
      {
        std::lock_guard lock(end->m);
        if (!end->holdOpen) break;
      }
      std::this_thread::sleep_for(1ms);
    }
    std::lock_guard lock(end->m);
    if (end->refuseOpen) return {LinkResult::Kind::Lost, "connection refused"};
    return LinkResult::ok();
  }
  void close() {
    std::lock_guard lock(end->m);
    ++end->closes;
  }
  LinkResult apply(const int& command) {
    for (;;) {
      {
        std::lock_guard lock(end->m);
        if (!end->holdApply) break;
      }
      std::this_thread::sleep_for(1ms);
    }
    std::lock_guard lock(end->m);
    if (end->loseNextApply) {
      end->loseNextApply = false;
      return {LinkResult::Kind::Lost, "broken pipe"};
    }
    if (end->refuseNextApply) {
      end->refuseNextApply = false;
      return {LinkResult::Kind::Refused, "invalid parameter"};
    }
    end->applied.push_back(command);
    return LinkResult::ok();
  }
  LinkResult poll(int& report) {
    std::lock_guard lock(end->m);
    report = ++end->polls;
    return LinkResult::ok();
  }
};

constexpr LinkTiming kQuick{20ms, 60ms, 0ms};

struct Fixture {
  std::shared_ptr<FakeEnd> end = std::make_shared<FakeEnd>();
  std::ostringstream diag;
  std::unique_ptr<LinkWorker<FakeDevice>> worker;

  explicit Fixture(LinkTiming timing = kQuick, bool refuseOpen = false, bool holdOpen = false) {
    end->refuseOpen = refuseOpen;
    end->holdOpen = holdOpen;
    worker = std::make_unique<LinkWorker<FakeDevice>>("rotator test:1", FakeDevice{end}, timing, diag);
  }
  std::vector<int> applied() { return end->with([&] { return end->applied; }); }
  bool connected() { return worker->status().phase == LinkStatus::Phase::Connected; }
};

TEST(LinkWorker, OnlyTheNewestWaitingCommandIsSent) {
  Fixture f;
  ASSERT_TRUE(eventually([&] { return f.connected(); }));
  f.end->with([&] { return f.end->holdApply = true; });
  f.worker->post(1);  // taken by the worker, which now waits on the far end
  ASSERT_TRUE(eventually([&] { return f.worker->status().phase == LinkStatus::Phase::Connected; }));
  std::this_thread::sleep_for(30ms);
  // The screen loop goes on posting while the far end is slow: no post waits.
  for (int c = 2; c <= 50; ++c) f.worker->post(c);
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
  f.worker->post(7);
  ASSERT_TRUE(eventually([&] { return f.applied() == std::vector<int>{7}; }));

  f.end->with([&] { f.end->refuseOpen = true; return f.end->loseNextApply = true; });
  f.worker->post(8);
  ASSERT_TRUE(eventually([&] { return f.worker->status().phase == LinkStatus::Phase::Off; }));
  EXPECT_EQ(linkStatusText(f.worker->status()), "off: broken pipe");
  EXPECT_FALSE(f.worker->report().has_value());  // no stale position while the link is down
  // Tried again every retry period while the far end refuses.
  const int opensBefore = f.end->with([&] { return f.end->opens; });
  ASSERT_TRUE(eventually([&] { return f.end->with([&] { return f.end->opens; }) >= opensBefore + 2; }));
  EXPECT_EQ(linkStatusText(f.worker->status()), "off: connection refused");

  f.end->with([&] { return f.end->refuseOpen = false; });
  ASSERT_TRUE(eventually([&] { return f.connected(); }));
  // The command lost with the link is sent once it is back.
  ASSERT_TRUE(eventually([&] { return f.applied() == std::vector<int>{7, 8}; }));

  // One line for each change of state, none for the repeated refusals.
  EXPECT_EQ(f.diag.str(),
            "ky_pz: rotator test:1: connected\n"
            "ky_pz: rotator test:1: off: broken pipe\n"
            "ky_pz: rotator test:1: off: connection refused\n"
            "ky_pz: rotator test:1: connected\n");
}

TEST(LinkWorker, ARefusedCommandLeavesTheLinkUp) {
  Fixture f;
  ASSERT_TRUE(eventually([&] { return f.connected(); }));
  f.end->with([&] { return f.end->refuseNextApply = true; });
  f.worker->post(3);
  ASSERT_TRUE(eventually([&] { return f.worker->status().phase == LinkStatus::Phase::Refused; }));
  EXPECT_EQ(linkStatusText(f.worker->status()), "error: invalid parameter");
  f.worker->post(4);
  ASSERT_TRUE(eventually([&] { return f.connected(); }));
  EXPECT_EQ(f.applied(), std::vector<int>{4});
  EXPECT_EQ(f.end->with([&] { return f.end->opens; }), 1);
}

TEST(LinkWorker, TheLastCommandIsDeliveredBeforeTheLinkCloses) {
  // A long send interval: the last command would wait, but the end of the
  // program does not (the rotator's resting position is sent at F7).
  Fixture f(LinkTiming{1000ms, 60ms, 5000ms});
  ASSERT_TRUE(eventually([&] { return f.connected(); }));
  f.worker->post(1);
  ASSERT_TRUE(eventually([&] { return f.applied().size() == 1; }));
  f.worker->post(2);
  f.worker.reset();
  EXPECT_EQ(f.applied(), (std::vector<int>{1, 2}));
  EXPECT_EQ(f.end->closes, 1);
}

TEST(LinkWorker, AWorkerWaitingToTryAgainEndsWithoutWaiting) {
  // An hour between tries: the end must not wait for the next one.
  Fixture f(LinkTiming{20ms, 3600s, 0ms}, true);
  ASSERT_TRUE(eventually([&] { return f.worker->status().phase == LinkStatus::Phase::Off; }));
  f.worker->post(1);
  f.worker.reset();
  EXPECT_TRUE(f.applied().empty());
  EXPECT_EQ(f.end->opens, 1);
}

TEST(LinkWorker, AnOpenThatHangsDoesNotHoldUpTheEnd) {
  // A host that never answers: the end waits endLimit, then leaves the
  // thread to finish on its own, with nothing more on the diagnostics.
  Fixture f(LinkTiming{20ms, 60ms, 0ms, 50ms}, false, true);
  ASSERT_TRUE(eventually([&] { return f.end->with([&] { return f.end->opens; }) == 1; }));
  f.worker->post(1);
  f.worker.reset();
  EXPECT_EQ(f.end->with([&] { return f.end->closes; }), 0);  // still in the open
  f.end->with([&] { return f.end->holdOpen = false; });
  ASSERT_TRUE(eventually([&] { return f.end->with([&] { return f.end->closes; }) == 1; }));
  EXPECT_EQ(f.diag.str(), "");
  EXPECT_TRUE(f.applied().empty());  // the end was asked for: the thread only closes
}

}  // namespace
}  // namespace ky
