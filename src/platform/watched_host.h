// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "platform/event_host.h"

namespace ky {

// An event host that keeps an appointment while the program waits for keys
// or polls them: given a watch, it runs it at every poll and every wait, and
// wakes a wait when the watch asks to run again, then waits on for the rest
// of the time asked. So a page that knows nothing of it (a prompt, a help
// page) still lets the watch do its work on time: the pass tones on every
// page. Without a watch it is the host it wraps, call for call.
class WatchedHost : public EventHost {
 public:
  // Does the watch's work now; returns how long until it wants to run
  // again, or none when not before the next key.
  using Watch = std::function<std::optional<std::chrono::milliseconds>()>;

  explicit WatchedHost(EventHost& inner) : inner_(inner) {}

  // The watch from now on; an empty one ends it.
  void setWatch(Watch watch) { watch_ = std::move(watch); }
  bool watching() const { return static_cast<bool>(watch_); }

  KeyCode pollKey() override;
  KeyCode waitKey() override;
  // At least `timeout` in all, unless a key comes, however often the watch
  // wakes it meanwhile.
  KeyCode waitKeyFor(std::chrono::milliseconds timeout) override;
  void discardKeys() override { inner_.discardKeys(); }
  bool quitRequested() const override { return inner_.quitRequested(); }
  void idle(std::chrono::microseconds duration) override { inner_.idle(duration); }
  void present() override { inner_.present(); }

 private:
  std::optional<std::chrono::milliseconds> runWatch();

  EventHost& inner_;
  Watch watch_;
};

}  // namespace ky
