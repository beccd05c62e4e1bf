#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "hardware/link_status.h"

namespace ky {

// The pace of a link: how often it asks for the reported state, how long it
// waits before opening a lost link again, and the least time between two
// commands (newer ones replace a waiting one meanwhile).
struct LinkTiming {
  std::chrono::milliseconds pollPeriod{1000};
  std::chrono::milliseconds retryPeriod{3000};
  std::chrono::milliseconds sendInterval{250};
  // The longest the end of a link waits for a call in progress.
  std::chrono::milliseconds endLimit{5000};
};

// Runs the blocking calls of `start` on a thread of its own with every signal
// blocked there (a write to a closed socket gives EPIPE instead of SIGPIPE,
// and the window's signals stay with the screen loop).
std::thread startLinkThread(std::function<void()> start);

// "rotator 127.0.0.1:4533", "radio 1 none": the label of a link's lines on
// standard error.
std::string linkLabel(std::string_view what, std::string_view addressText);

// One line on the diagnostics stream for a change of a link's state.
void reportLinkChange(std::ostream& diag, const std::string& label, const LinkStatus& status);

// One link to a rotator or a radio, driven from one worker thread so that the
// screen loop never waits on it. The screen loop posts commands (only the
// newest waiting one is sent) and reads the last state and report the worker
// published. A lost link is opened again every retryPeriod, and then the last
// command sent is sent again (the far end may have started afresh).
//
// Device is used on the worker thread only and provides:
//   using Command; using Report;
//   LinkResult open(); void close();
//   LinkResult apply(const Command&); LinkResult poll(Report&);
template <class Device>
class LinkWorker {
 public:
  using Command = typename Device::Command;
  using Report = typename Device::Report;

  LinkWorker(std::string label, Device device, LinkTiming timing, std::ostream& diag)
      : core_(std::make_shared<Core>(std::move(label), std::move(device), timing, diag)) {
    thread_ = startLinkThread([core = core_] { core->run(); });
  }

  // A command still waiting is sent first when the link is up (the rotator's
  // resting position at the program's end); then the link is closed. A call
  // that hangs longer than endLimit (a connection to a host that does not
  // answer) is left to finish on its own: the thread keeps what it uses and
  // reports nothing more.
  ~LinkWorker() {
    std::unique_lock lock(core_->mutex);
    core_->stopping = true;
    core_->wake.notify_all();
    if (core_->ended.wait_for(lock, core_->timing.endLimit, [&] { return core_->finished; })) {
      lock.unlock();
      thread_.join();
    } else {
      core_->silent = true;
      lock.unlock();
      thread_.detach();
    }
  }

  LinkWorker(const LinkWorker&) = delete;
  LinkWorker& operator=(const LinkWorker&) = delete;

  // The newest command; one equal to the last posted is left out.
  void post(const Command& command) {
    {
      std::lock_guard lock(core_->mutex);
      if (core_->lastPosted && *core_->lastPosted == command) return;
      core_->lastPosted = command;
      core_->pending = command;
      ++core_->posts;
    }
    core_->wake.notify_all();
  }

  LinkStatus status() const {
    std::lock_guard lock(core_->mutex);
    return core_->status;
  }

  std::optional<Report> report() const {
    std::lock_guard lock(core_->mutex);
    return core_->report;
  }

  const std::string& label() const { return core_->label; }

 private:
  using Clock = std::chrono::steady_clock;

  // Everything the thread uses, shared with it so that it may outlive the
  // worker object. The mutex guards all but the worker-thread-only part.
  struct Core {
    Core(std::string label, Device device, LinkTiming timing, std::ostream& diag)
        : label(std::move(label)), device(std::move(device)), timing(timing), diag(diag) {
      status.phase = LinkStatus::Phase::Connecting;
    }

    const std::string label;
    Device device;
    const LinkTiming timing;
    std::ostream& diag;

    std::mutex mutex;
    std::condition_variable wake, ended;
    bool stopping = false;
    bool finished = false;
    bool silent = false;  // the worker object is gone: no more lines
    std::optional<Command> pending;
    std::optional<Command> lastPosted;
    unsigned long posts = 0;
    LinkStatus status;
    std::optional<Report> report;

    // Worker thread only.
    bool open = false;
    std::optional<Command> applied;
    Clock::time_point nextOpen{}, nextPoll{}, nextSend{};

    void setStatus(LinkStatus::Phase phase, std::string reason = {}) {
      LinkStatus next{phase, std::move(reason)};
      if (next == status) return;
      status = next;
      if (!silent) reportLinkChange(diag, label, status);
    }

    // Called with the lock held; releases it around the device call.
    template <class Call>
    LinkResult unlocked(std::unique_lock<std::mutex>& lock, Call&& call) {
      lock.unlock();
      LinkResult result = call();
      lock.lock();
      return result;
    }

    void loseLink(std::unique_lock<std::mutex>& lock, const LinkResult& result) {
      lock.unlock();
      device.close();
      lock.lock();
      open = false;
      report.reset();
      setStatus(LinkStatus::Phase::Off, result.reason);
      nextOpen = Clock::now() + timing.retryPeriod;
    }

    void run() {
      std::unique_lock lock(mutex);
      nextOpen = Clock::now();
      for (;;) {
        const auto now = Clock::now();
        if (stopping && (!open || !pending || silent)) break;
        if (!open) {
          if (now < nextOpen) {
            wake.wait_until(lock, nextOpen, [this] { return stopping; });
            continue;
          }
          const LinkResult opened = unlocked(lock, [this] { return device.open(); });
          if (!opened.isOk()) {
            loseLink(lock, opened);
            continue;
          }
          open = true;
          setStatus(LinkStatus::Phase::Connected);
          if (!pending && applied) pending = applied;
          nextPoll = now;
          continue;
        }
        if (pending && (now >= nextSend || stopping)) {
          const Command command = *pending;
          pending.reset();
          const LinkResult sent = unlocked(lock, [&] { return device.apply(command); });
          nextSend = Clock::now() + timing.sendInterval;
          if (sent.kind == LinkResult::Kind::Lost) {
            if (!pending) pending = command;
            loseLink(lock, sent);
          } else {
            applied = command;
            setStatus(sent.isOk() ? LinkStatus::Phase::Connected : LinkStatus::Phase::Refused, sent.reason);
          }
          continue;
        }
        if (now >= nextPoll) {
          Report fresh{};
          const LinkResult polled = unlocked(lock, [&] { return device.poll(fresh); });
          nextPoll = Clock::now() + timing.pollPeriod;
          if (polled.kind == LinkResult::Kind::Lost) {
            loseLink(lock, polled);
          } else if (polled.isOk()) {
            report = fresh;
          }
          continue;
        }
        auto wakeAt = nextPoll;
        if (pending && nextSend < wakeAt) wakeAt = nextSend;
        const unsigned long postsSeen = posts;
        wake.wait_until(lock, wakeAt, [&] { return stopping || posts != postsSeen; });
      }
      if (open) {
        lock.unlock();
        device.close();
        lock.lock();
      }
      finished = true;
      ended.notify_all();
    }
  };

  std::shared_ptr<Core> core_;
  std::thread thread_;
};

}  // namespace ky
