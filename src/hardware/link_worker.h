#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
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
      : label_(std::move(label)), device_(std::move(device)), timing_(timing), diag_(diag) {
    status_.phase = LinkStatus::Phase::Connecting;
    thread_ = startLinkThread([this] { run(); });
  }

  // A command still waiting is sent first when the link is up (the rotator's
  // resting position at the program's end); then the link is closed.
  ~LinkWorker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  LinkWorker(const LinkWorker&) = delete;
  LinkWorker& operator=(const LinkWorker&) = delete;

  // The newest command; one equal to the last posted is left out.
  void post(const Command& command) {
    {
      std::lock_guard lock(mutex_);
      if (lastPosted_ && *lastPosted_ == command) return;
      lastPosted_ = command;
      pending_ = command;
      ++posts_;
    }
    wake_.notify_all();
  }

  LinkStatus status() const {
    std::lock_guard lock(mutex_);
    return status_;
  }

  std::optional<Report> report() const {
    std::lock_guard lock(mutex_);
    return report_;
  }

  const std::string& label() const { return label_; }

 private:
  using Clock = std::chrono::steady_clock;

  void setStatus(LinkStatus::Phase phase, std::string reason = {}) {
    LinkStatus next{phase, std::move(reason)};
    if (next == status_) return;
    status_ = next;
    reportLinkChange(diag_, label_, status_);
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
    device_.close();
    lock.lock();
    open_ = false;
    report_.reset();
    setStatus(LinkStatus::Phase::Off, result.reason);
    nextOpen_ = Clock::now() + timing_.retryPeriod;
  }

  void run() {
    std::unique_lock lock(mutex_);
    nextOpen_ = Clock::now();
    for (;;) {
      const auto now = Clock::now();
      if (stopping_ && (!open_ || !pending_)) break;
      if (!open_) {
        if (now < nextOpen_) {
          wake_.wait_until(lock, nextOpen_, [this] { return stopping_; });
          continue;
        }
        const LinkResult opened = unlocked(lock, [this] { return device_.open(); });
        if (!opened.isOk()) {
          loseLink(lock, opened);
          continue;
        }
        open_ = true;
        setStatus(LinkStatus::Phase::Connected);
        if (!pending_ && applied_) pending_ = applied_;
        nextPoll_ = now;
        continue;
      }
      if (pending_ && (now >= nextSend_ || stopping_)) {
        const Command command = *pending_;
        pending_.reset();
        const LinkResult sent = unlocked(lock, [&] { return device_.apply(command); });
        nextSend_ = Clock::now() + timing_.sendInterval;
        if (sent.kind == LinkResult::Kind::Lost) {
          if (!pending_) pending_ = command;
          loseLink(lock, sent);
        } else {
          applied_ = command;
          setStatus(sent.isOk() ? LinkStatus::Phase::Connected : LinkStatus::Phase::Refused,
                    sent.reason);
        }
        continue;
      }
      if (now >= nextPoll_) {
        Report fresh{};
        const LinkResult polled = unlocked(lock, [&] { return device_.poll(fresh); });
        nextPoll_ = Clock::now() + timing_.pollPeriod;
        if (polled.kind == LinkResult::Kind::Lost) {
          loseLink(lock, polled);
        } else if (polled.isOk()) {
          report_ = fresh;
        }
        continue;
      }
      auto wakeAt = nextPoll_;
      if (pending_ && nextSend_ < wakeAt) wakeAt = nextSend_;
      const unsigned long postsSeen = posts_;
      wake_.wait_until(lock, wakeAt, [&] { return stopping_ || posts_ != postsSeen; });
    }
    if (open_) {
      lock.unlock();
      device_.close();
    }
  }

  const std::string label_;
  Device device_;
  const LinkTiming timing_;
  std::ostream& diag_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::optional<Command> pending_;
  std::optional<Command> lastPosted_;
  unsigned long posts_ = 0;
  LinkStatus status_;
  std::optional<Report> report_;

  // Worker thread only.
  bool open_ = false;
  std::optional<Command> applied_;
  Clock::time_point nextOpen_{}, nextPoll_{}, nextSend_{};

  std::thread thread_;  // last: started when everything else is in place
};

}  // namespace ky
