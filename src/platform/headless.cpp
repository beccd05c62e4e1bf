// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless.h"

#include <cstdio>

#include "platform/system_clock.h"
#include "calendar/unix_seconds.h"
#include "format/utf8_text.h"

namespace ky {

// Plays a scripted keyboard, a hand-set clock and a port log for tests. Keys come from a bounded
// queue first, then from a list of delayed ones; the poll and the two waits run the hook, show a
// frame (the poll only when one is due), then try to take a key, and throw once the script has run
// dry. Idle time adds up between frames and is cleared by each one, so a port pause passed on to
// the host can bring on the next frame.
void HeadlessHost::pushKey(KeyCode code) {
  if (queue_.size() >= kKeyQueueCapacity) {
    ++droppedKeys_;
    return;
  }
  queue_.push_back(std::move(code));
}

void HeadlessHost::pushText(std::string_view characters) {
  for (std::size_t at = 0; at < characters.size();) {
    const std::size_t length = characterAt(characters, at).length;
    pushKey(KeyCode(characters.substr(at, length)));
    at += length;
  }
}

void HeadlessHost::pushKeyAfterPolls(KeyCode code, int polls) {
  delayed_.push_back(DelayedKey{std::move(code), polls < 0 ? 0 : polls});
}

// The hook runs first, so a quit it requests takes effect in this same call, before a key is
// taken.
void HeadlessHost::startPoll() {
  if (onPoll) onPoll();
  if (quit_) throw QuitRequested();
}

// A queued key first, then the first delayed one once its empty polls have
// passed (a wait lets it arrive at once).
bool HeadlessHost::takeKey(bool waiting, KeyCode& code) {
  if (!queue_.empty()) {
    code = std::move(queue_.front());
    queue_.pop_front();
    return true;
  }
  if (delayed_.empty()) return false;
  // Only the front entry counts down, and only while the queue is empty. With two polls left, two
  // polls return nothing and the third delivers the key.
  if (!waiting && delayed_.front().pollsLeft > 0) {
    --delayed_.front().pollsLeft;
    return false;
  }
  code = std::move(delayed_.front().code);
  delayed_.pop_front();
  return true;
}

KeyCode HeadlessHost::pollKey() {
  startPoll();
  if (idleSinceFrame_ >= kFrameInterval) present();
  KeyCode code;
  if (takeKey(false, code)) {
    emptyPolls_ = emptyWaits_ = 0;
    return code;
  }
  if (++emptyPolls_ >= kEmptyPollLimit) throw HeadlessScriptEnded();
  return code;
}

KeyCode HeadlessHost::waitKey() {
  startPoll();
  present();
  emptyPolls_ = emptyWaits_ = 0;
  KeyCode code;
  if (takeKey(true, code)) return code;
  throw HeadlessScriptEnded();
}

KeyCode HeadlessHost::waitKeyFor(std::chrono::milliseconds timeout) {
  startPoll();
  present();
  KeyCode code;
  if (takeKey(false, code)) {
    emptyPolls_ = emptyWaits_ = 0;
    return code;
  }
  // Recorded before the checks that may throw, so the wait that ends the script is listed too.
  keyWaits_.push_back(timeout);
  // Without a hook nothing can change while the page waits: the script is over.
  if (!onPoll && delayed_.empty()) throw HeadlessScriptEnded();
  if (++emptyWaits_ >= kEmptyWaitLimit) throw HeadlessScriptEnded();
  return code;
}

// Delayed keys stay: they have not arrived yet.
void HeadlessHost::discardKeys() { queue_.clear(); }

void HeadlessHost::idle(std::chrono::microseconds duration) {
  // Checked before this duration is added, so a long pause brings its frame at the next idle or
  // poll, not in this call.
  if (idleSinceFrame_ >= kFrameInterval) present();
  idles_.push_back(duration);
  idleSinceFrame_ += duration;
}

void HeadlessHost::present() {
  ++presentCount_;
  idleSinceFrame_ = std::chrono::microseconds{0};
}

void FakeClock::advanceSeconds(long long seconds) {
  // The reading is rebuilt from whole seconds, so the milliseconds are set aside here and put back
  // afterwards.
  const int millisecond = reading_.millisecond;
  reading_ = clockReadingOf(unixSecondsOf(reading_) + seconds);
  reading_.millisecond = millisecond;
}

void FakeClock::advanceMillis(long long millis) {
  const long long total = reading_.millisecond + millis;
  // Rounds down, because plain division rounds toward zero and would leave negative milliseconds:
  // a total of -1 gives -1 second and 999 ms, -1000 gives -1 second and 0 ms.
  const long long seconds = total >= 0 ? total / 1000 : -((999 - total) / 1000);
  reading_ = clockReadingOf(unixSecondsOf(reading_) + seconds);
  reading_.millisecond = int(total - seconds * 1000);
}

std::string FakeClock::setDate(int year, int month, int day) {
  if (!isValidDate(year, month, day)) return "invalid date";
  char request[32];
  std::snprintf(request, sizeof request, "date %04d-%02d-%02d", year, month, day);
  setRequests.push_back(request);
  if (!refusal_.empty()) return refusal_;
  reading_.year = year;
  reading_.month = month;
  reading_.day = day;
  return "";
}

std::string FakeClock::setTime(int hour, int minute, int second) {
  if (!isValidTime(hour, minute, second)) return "invalid time";
  char request[32];
  std::snprintf(request, sizeof request, "time %02d:%02d:%02d", hour, minute, second);
  setRequests.push_back(request);
  if (!refusal_.empty()) return refusal_;
  reading_.hour = hour;
  reading_.minute = minute;
  reading_.second = second;
  return "";
}

void RecordingPort::write(std::uint16_t address, std::uint8_t value) {
  events_.push_back(Event{Event::Write, address, value, std::chrono::microseconds{0}, false});
}

void RecordingPort::pause(std::chrono::microseconds duration) {
  events_.push_back(Event{Event::Pause, 0, 0, duration, false});
  if (host_) host_->idle(duration);
}

void RecordingPort::holdPause(std::chrono::microseconds duration) {
  events_.push_back(Event{Event::Pause, 0, 0, duration, true});
}

}  // namespace ky
