// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <concepts>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "hardware/link_endings.h"
#include "hardware/link_lines.h"
#include "hardware/link_status.h"
#include "hardware/link_thread.h"
#include "hardware/link_timing.h"

namespace ky {

// What a rotator or a radio must offer to be driven by a LinkWorker.
// open, close, apply and poll run on the link's thread only, one at a time;
// interrupt may be called from any thread while one of them runs, and makes a
// call that hangs end soon (it shuts the device's socket).
//   Command: what the screen loop posts (only the newest waiting one is sent);
//   Report:  what the device reports (a position, a dial reading);
//   Info:    what the device told of itself at its opening (its range, the
//            way it is tuned).
// apply may read the device as part of the same exchange and then leaves the
// reading in `fresh`.
template <class Device>
concept LinkDevice =
    std::move_constructible<Device> && std::equality_comparable<typename Device::Command> &&
    requires(Device device, const typename Device::Command& command, typename Device::Report& report,
             std::optional<typename Device::Report>& fresh) {
      typename Device::Info;
      { device.open() } -> std::same_as<LinkResult>;
      device.close();
      { device.apply(command, fresh) } -> std::same_as<LinkResult>;
      { device.poll(report) } -> std::same_as<LinkResult>;
      { device.info() } -> std::same_as<typename Device::Info>;
      device.interrupt();
    };

// "rotator 127.0.0.1:4533", "radio 1 none": the label of a link's lines on
// standard error.
std::string linkLabel(std::string_view what, std::string_view addressText);

// One line on the diagnostics stream about a link's state; the links take
// turns on the stream.
void writeLinkLine(std::ostream& diag, const std::string& label, const std::string& text);

// What links have written so far on a string stream, read while they may
// be writing on it.
std::string linkLinesSoFar(const std::ostringstream& diag);

// One link to a rotator or a radio, driven from one worker thread so that the
// screen loop never waits on it: posting a command and reading the state,
// the report and the info only take a lock the thread holds for moments. A
// lost link is opened again every retryPeriod, and then the last command the
// far end took is sent again (it may have started afresh). A command the far
// end refuses stays waiting and is sent again after sendInterval, unless a
// newer one comes first: a refusal may pass (a rotator still busy), and the
// screen loop posts an unchanged command only once.
template <LinkDevice Device>
class LinkWorker {
 public:
  using Command = typename Device::Command;
  using Report = typename Device::Report;
  using Info = typename Device::Info;

  LinkWorker(std::string label, Device device, LinkTiming timing, std::ostream& diag)
      : core_(std::make_shared<Core>(std::move(label), std::move(device), timing, diag)) {
    thread_ = startLinkThread([core = core_] { core->run(); });
  }

  // Returns at once: the link finishes in the background, a command still
  // waiting sent first while it is up (the rotator's resting position at the
  // program's end), then its device closed. After endLimit, or when the
  // program's end hurries it (joinFinishingLinks), what is still waiting is
  // given up and the device is interrupted so that a call that hangs ends.
  // Nothing more is written on the diagnostics stream.
  ~LinkWorker() {
    {
      std::lock_guard lock(core_->mutex);
      if (!core_->stopping) core_->upAtStop = core_->open;
      core_->stopping = true;
      core_->silent = true;
      if (!core_->upAtStop) core_->pending.reset();
    }
    core_->wake.notify_all();
    finishInBackground(
        [core = core_, thread = std::make_shared<std::thread>(std::move(thread_))] {
          std::unique_lock lock(core->mutex);
          core->changed.wait_for(lock, core->timing.endLimit, [&] { return core->finished || core->hurried; });
          const bool ended = core->finished;
          lock.unlock();
          if (!ended) core->hurry();
          thread->join();
        },
        // Weakly: the device goes as soon as the link has finished.
        [core = std::weak_ptr<Core>(core_)] {
          if (const std::shared_ptr<Core> alive = core.lock()) alive->hurry();
        });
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

  // The end of the link, asked for ahead of its destruction: a command still
  // waiting goes out first while the link is up, then the device is closed.
  void stop() {
    {
      std::lock_guard lock(core_->mutex);
      core_->stopping = true;
      core_->upAtStop = core_->open;
      // Only a link that is up delivers what is still waiting.
      if (!core_->open) core_->pending.reset();
    }
    core_->wake.notify_all();
  }

  // After stop(): waits until the link has finished, at most until
  // `deadline`; at once when it was not up at the stop (nothing to deliver,
  // nothing to close that answers). True when it has finished.
  bool waitFinished(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(core_->mutex);
    return core_->changed.wait_until(lock, deadline, [&] { return core_->finished || !core_->upAtStop; }) &&
           core_->finished;
  }

  LinkStatus status() const {
    std::lock_guard lock(core_->mutex);
    return core_->status;
  }

  std::optional<Report> report() const {
    std::lock_guard lock(core_->mutex);
    return core_->report;
  }

  // What the device told at its last opening; nothing while it is not open.
  std::optional<Info> info() const {
    std::lock_guard lock(core_->mutex);
    return core_->info;
  }

  const std::string& label() const { return core_->label; }

 private:
  using Clock = std::chrono::steady_clock;

  // Everything the thread uses, shared with it so that it may outlive the
  // worker object. The mutex guards all but the worker-thread-only part.
  struct Core {
    Core(std::string name, Device link, LinkTiming linkTiming, std::ostream& diagnostics)
        : label(std::move(name)), device(std::move(link)), timing(linkTiming), diag(diagnostics),
          lines(linkTiming.linePeriod) {
      status.phase = LinkStatus::Phase::Connecting;
    }

    const std::string label;
    Device device;
    const LinkTiming timing;
    std::ostream& diag;

    std::mutex mutex;
    std::condition_variable wake;     // for the thread: a command, the end
    std::condition_variable changed;  // for waiters: delivered, finished
    bool stopping = false;
    bool hurried = false;  // the end can wait no longer: nothing more is sent
    bool finished = false;
    bool silent = false;  // the worker object is gone: no more lines
    bool open = false;
    bool upAtStop = false;
    std::optional<Command> pending;
    std::optional<Command> lastPosted;
    unsigned long posts = 0;
    LinkStatus status;
    std::optional<Report> report;
    std::optional<Info> info;
    LinkLineGate lines;
    // The last read and set of this opening: either failing shows.
    std::optional<LinkResult> lastRead, lastSet;

    // Worker thread only.
    std::optional<Command> applied;  // the last command the far end took
    bool retrying = false;           // the pending command was refused last

    Clock::time_point nextOpen{}, nextPoll{}, nextSend{};

    // From any thread: the link gives up what it still waits to send, and a
    // call that hangs is interrupted.
    void hurry() {
      {
        std::lock_guard lock(mutex);
        hurried = true;
      }
      wake.notify_all();
      changed.notify_all();
      device.interrupt();
    }

    void line(const std::optional<std::string>& text) {
      if (text && !silent) writeLinkLine(diag, label, *text);
    }

    // Each change gives a line (through the gate), but for connecting: a
    // state on the way that the next one soon follows.
    void setStatus(LinkStatus::Phase phase, std::string reason = {}) {
      LinkStatus next{phase, std::move(reason), status.ignoredReadings};
      if (next == status) return;
      status = next;
      if (phase != LinkStatus::Phase::Connecting) line(lines.change(Clock::now(), linkPhaseText(status)));
    }

    // Connected once a read or a set went through, as long as the last of
    // each did; Refused while either failed.
    void showCalls() {
      for (const std::optional<LinkResult>* last : {&lastSet, &lastRead})
        if (*last && (*last)->kind == LinkResult::Kind::Refused) {
          setStatus(LinkStatus::Phase::Refused, (*last)->reason());
          return;
        }
      const bool answered = (lastRead && lastRead->isOk()) || (lastSet && lastSet->isOk());
      setStatus(answered ? LinkStatus::Phase::Connected : LinkStatus::Phase::Connecting);
    }

    // Called with the lock held; releases it around the device call.
    template <class Call>
    LinkResult unlocked(std::unique_lock<std::mutex>& lock, Call&& call) {
      lock.unlock();
      LinkResult result = call();
      lock.lock();
      if (result.readingIgnored) ++status.ignoredReadings;
      return result;
    }

    void loseLink(std::unique_lock<std::mutex>& lock, const LinkResult& result) {
      const bool wasOpen = open;
      open = false;
      report.reset();
      info.reset();
      lastRead.reset();
      lastSet.reset();
      if (wasOpen) {
        lock.unlock();
        device.close();
        lock.lock();
      }
      setStatus(LinkStatus::Phase::Off, result.reason());
      nextOpen = Clock::now() + timing.retryPeriod;
    }

    void openLink(std::unique_lock<std::mutex>& lock) {
      const LinkResult opened = unlocked(lock, [this] { return device.open(); });
      if (!opened.isOk()) {
        loseLink(lock, opened);
        return;
      }
      open = true;
      info = device.info();
      setStatus(LinkStatus::Phase::Connecting);
      if (!pending && applied) pending = applied;
      nextPoll = Clock::now();
    }

    void send(std::unique_lock<std::mutex>& lock) {
      const Command command = *pending;
      pending.reset();
      std::optional<Report> fresh;
      // The pace counts from the start of each send: a far end that takes
      // most of the interval to answer is still given a new command each.
      nextSend = Clock::now() + timing.sendInterval;
      const LinkResult sent = unlocked(lock, [&] { return device.apply(command, fresh); });
      if (sent.isLost()) {
        if (!pending) pending = command;
        loseLink(lock, sent);
        return;
      }
      if (fresh) report = fresh;
      info = device.info();
      // A refused command waits to be sent again at the pace, as does one the
      // device put off.
      retrying = sent.kind == LinkResult::Kind::Refused;
      if (retrying || sent.deferred) {
        if (!pending) pending = command;
      } else {
        applied = command;
      }
      lastSet = sent;
      showCalls();
    }

    void poll(std::unique_lock<std::mutex>& lock) {
      Report fresh{};
      const LinkResult polled = unlocked(lock, [&] { return device.poll(fresh); });
      nextPoll = Clock::now() + timing.pollPeriod;
      if (polled.isLost()) {
        loseLink(lock, polled);
        return;
      }
      if (polled.isOk() && !polled.readingIgnored) report = fresh;
      // A reading left out is no answer either way.
      if (!(polled.isOk() && polled.readingIgnored)) lastRead = polled;
      showCalls();
    }

    void run() {
      std::unique_lock lock(mutex);
      nextOpen = Clock::now();
      for (;;) {
        line(lines.due(Clock::now()));
        const auto now = Clock::now();
        if (stopping && (!open || !pending || hurried)) break;
        if (!open) {
          if (now < nextOpen) {
            auto wakeAt = nextOpen;
            if (const std::optional<Clock::time_point> due = lines.dueAt(); due && *due < wakeAt) wakeAt = *due;
            wake.wait_until(lock, wakeAt, [this] { return stopping || hurried; });
            continue;
          }
          openLink(lock);
          continue;
        }
        // At the end what waits goes out at once, but a refused one keeps
        // its pace.
        if (pending && (now >= nextSend || (stopping && !retrying))) {
          send(lock);
          continue;
        }
        if (now >= nextPoll) {
          poll(lock);
          continue;
        }
        auto wakeAt = nextPoll;
        if (pending && nextSend < wakeAt) wakeAt = nextSend;
        if (const std::optional<Clock::time_point> due = lines.dueAt(); due && *due < wakeAt) wakeAt = *due;
        const unsigned long postsSeen = posts;
        wake.wait_until(lock, wakeAt, [&] { return stopping || hurried || posts != postsSeen; });
      }
      if (open) {
        open = false;
        lock.unlock();
        device.close();
        lock.lock();
      }
      finished = true;
      changed.notify_all();
    }
  };

  std::shared_ptr<Core> core_;
  std::thread thread_;
};

}  // namespace ky
