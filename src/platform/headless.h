// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless platform: everything a screen needs, with nothing real behind
// it. Keys come from a script, the clock is set by hand, port writes and
// pauses are recorded in order, and the framebuffer is read back as pixels
// and text cells. Nothing here sleeps, opens a device or touches the clock.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/event_host.h"
#include "platform/framebuffer.h"
#include "platform/platform.h"
#include "platform/port.h"
#include "platform/tones.h"

namespace ky {

// Thrown when the program waits for a key that the script will never give,
// so a test ends with a failure instead of hanging.
struct HeadlessScriptEnded : std::runtime_error {
  HeadlessScriptEnded() : std::runtime_error("the key script has ended") {}
};

class HeadlessHost : public EventHost {
 public:
  // pollKey gives up after this many empty polls in a row.
  static constexpr long kEmptyPollLimit = 5'000'000;
  // waitKeyFor gives up after this many empty waits in a row: a page that
  // waits second by second on a clock the test does not move would wait
  // for ever.
  static constexpr long kEmptyWaitLimit = 20'000;

  // Queues a key code now. Like a real keyboard queue the script holds at
  // most kKeyQueueCapacity codes; a code pushed into a full queue is dropped
  // and counted in droppedKeys().
  void pushKey(KeyCode code);
  // One ordinary key code per UTF-8 character ("\r" is Enter); a byte that
  // begins no well-formed character is a code of its own.
  void pushText(std::string_view characters);
  // A key that arrives only after `polls` empty pollKey calls (counted from
  // the moment the keys before it are used up). waitKey takes it at once:
  // waiting is what lets it arrive.
  void pushKeyAfterPolls(KeyCode code, int polls);

  // Called at the start of every pollKey and waitKey, before the script is
  // looked at: it may advance the clock, push keys or request quit.
  std::function<void()> onPoll;

  // As the window's close button: from now on pollKey and waitKey throw
  // QuitRequested.
  void requestQuit() { quit_ = true; }

  // Frames shown: every present(), every waitKey, and a pollKey or idle
  // when at least a 60th of a second of idle time has passed since the last
  // frame (idle time is the only time this host knows).
  int presentCount() const { return presentCount_; }
  // Every idle() call's duration, in order.
  std::vector<std::chrono::microseconds> idles() const { return idles_; }
  int droppedKeys() const { return droppedKeys_; }
  // Every waitKeyFor call's timeout, in order.
  const std::vector<std::chrono::milliseconds>& keyWaits() const { return keyWaits_; }

  KeyCode pollKey() override;
  KeyCode waitKey() override;
  // A key that is there (or a delayed one, as pollKey counts them) at once;
  // otherwise the timeout is recorded and an empty code returned: this host
  // has no time of its own, the test moves its clock (in onPoll). With no
  // onPoll and no delayed key nothing can change: HeadlessScriptEnded.
  KeyCode waitKeyFor(std::chrono::milliseconds timeout) override;
  void discardKeys() override;
  bool quitRequested() const override { return quit_; }
  void idle(std::chrono::microseconds duration) override;
  void present() override;

 private:
  struct DelayedKey {
    KeyCode code;
    int pollsLeft;
  };
  void startPoll();
  bool takeKey(bool waiting, KeyCode& code);

  std::deque<KeyCode> queue_;
  std::deque<DelayedKey> delayed_;
  std::vector<std::chrono::microseconds> idles_;
  std::vector<std::chrono::milliseconds> keyWaits_;
  long emptyWaits_ = 0;
  std::chrono::microseconds idleSinceFrame_{0};
  long emptyPolls_ = 0;
  int presentCount_ = 0;
  int droppedKeys_ = 0;
  bool quit_ = false;
};

// A clock that reads what it was set to and moves only when told.
class FakeClock : public Clock {
 public:
  FakeClock() = default;
  explicit FakeClock(ClockReading reading) : reading_(reading) {}

  void set(ClockReading reading) { reading_ = reading; }
  // Moves the reading on (or back, when negative) across days, months and
  // years; the milliseconds stay.
  void advanceSeconds(long long seconds);
  // Moves it on (or back) by milliseconds, carrying into the seconds.
  void advanceMillis(long long millis);
  // From now on setDate/setTime refuse with this reason ("" accepts again).
  void refuseWith(std::string reason) { refusal_ = std::move(reason); }

  // Every set request in order, accepted or refused: "date 2026-06-21",
  // "time 10:00:00".
  std::vector<std::string> setRequests;

  ClockReading now() override { return reading_; }
  // "" when taken; the refusal reason, or "invalid date" / "invalid time"
  // for a value no clock can hold (then nothing is recorded).
  std::string setDate(int year, int month, int day) override;
  std::string setTime(int hour, int minute, int second) override;

 private:
  ClockReading reading_{2026, 6, 21, 10, 0, 0};
  std::string refusal_;
};

// A port that keeps every write and pause in order and never waits. Given a
// host, its pauses (not the held ones) let that host idle, as the window's
// port does.
class RecordingPort : public Port {
 public:
  struct Event {
    enum Kind { Write, Pause } kind;
    std::uint16_t address;  // writes only
    std::uint8_t value;     // writes only
    std::chrono::microseconds duration;  // pauses only
    bool held;                           // pauses only: a holdPause
  };

  explicit RecordingPort(EventHost* host = nullptr) : host_(host) {}

  void write(std::uint16_t address, std::uint8_t value) override;
  void pause(std::chrono::microseconds duration) override;
  void holdPause(std::chrono::microseconds duration) override;
  std::string stateText(std::uint16_t) override { return "the recording port"; }

  const std::vector<Event>& events() const { return events_; }
  void clear() { events_.clear(); }

 private:
  EventHost* host_;
  std::vector<Event> events_;
};

// Everything a screen test needs, wired the way the real platform is.
struct Headless {
  Framebuffer screen;
  HeadlessHost host;
  FakeClock clock;
  RecordingPort port;
  RecordingTones tones{clock};

  Headless() = default;
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  Platform platform() { return Platform{screen, host, clock, port, tones}; }
};

}  // namespace ky
