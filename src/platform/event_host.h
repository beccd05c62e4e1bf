// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <stdexcept>

#include "platform/key_codes.h"

namespace ky {

// Raised by pollKey/waitKey once the window system (close button, SIGINT,
// SIGTERM) has asked the program to end. The dispatcher catches it and leaves
// the way F7 does, so no setting is lost. The backend itself never exits.
struct QuitRequested : std::runtime_error {
  QuitRequested() : std::runtime_error("quit requested") {}
};

// The keyboard and the window's life. Key codes are queued by the backend
// (bounded: kKeyQueueCapacity codes; when full, the newest key is dropped).
class EventHost {
 public:
  static constexpr std::size_t kKeyQueueCapacity = 64;
  // A frame is presented at most this often (about 60 a second).
  static constexpr std::chrono::microseconds kFrameInterval{16'667};
  virtual ~EventHost() = default;

  // Returns the next queued key code, or an empty code when none waits; never
  // blocks. Presents the framebuffer if a frame is due (at most ~60 a second).
  // Throws QuitRequested when a quit request is pending.
  virtual KeyCode pollKey() = 0;

  // Blocks until a key code arrives and returns it. Presents the framebuffer
  // before blocking and whenever the window needs it meanwhile; does not spin.
  // Throws QuitRequested when a quit request is pending or arrives.
  virtual KeyCode waitKey() = 0;

  // Blocks until a key code arrives or at least `timeout` has passed, and
  // returns the key, or an empty code when none came in time. Presents the
  // framebuffer before blocking, as waitKey does, and does not spin: a page
  // that shows a clock waits this way for the next second. Throws
  // QuitRequested when a quit request is pending or arrives.
  virtual KeyCode waitKeyFor(std::chrono::milliseconds timeout) = 0;

  // Drops every queued key code.
  virtual void discardKeys() = 0;

  // True once a quit request has arrived (it stays true).
  virtual bool quitRequested() const = 0;

  // Waits at least `duration` of real time (a fake host records it and
  // returns at once), keeping the window alive: events are pumped and frames
  // presented meanwhile. Never throws QuitRequested; the flag is kept.
  virtual void idle(std::chrono::microseconds duration) = 0;

  // Waits as idle() does, but no longer once a key code is queued (it stays
  // queued for pollKey), and shows what was drawn before it waits: a loop
  // that waits up to a second between its passes still answers a key at
  // once. The window wakes only for its events and the wait's end. This
  // host (a fake one) waits as idle() does.
  virtual void idleUntilKey(std::chrono::microseconds duration) { idle(duration); }

  // Presents the framebuffer now (used before a long computation ends, etc.).
  virtual void present() = 0;
};

}  // namespace ky
