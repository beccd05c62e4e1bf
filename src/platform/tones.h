// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

#include "calendar/clock_reading.h"
#include "platform/clock.h"

namespace ky {

// The short tones that tell the operator a pass is coming, has begun or has
// ended: two kinds before and at AOS, a lower one at LOS.
enum class Tone { BeforeAos, Aos, Los };

// Where the tones go. play() never waits for the tone: it is queued and
// sounds while the program goes on. A backend without a sound device stays
// silent.
class Tones {
 public:
  virtual ~Tones() = default;
  virtual void play(Tone tone) = 0;
};

// Tones that go nowhere, for a platform that names none.
class SilentTones : public Tones {
 public:
  void play(Tone) override {}
};

// One silent tone service for the whole run: it holds nothing.
SilentTones& silentTones();

// Tones kept with the clock's reading at the moment each was queued, in
// order, and never sounded: the headless platform's.
class RecordingTones : public Tones {
 public:
  struct Played {
    Tone tone;
    ClockReading at;
  };
  explicit RecordingTones(Clock& clock) : clock_(clock) {}
  void play(Tone tone) override { played_.push_back({tone, clock_.now()}); }
  const std::vector<Played>& played() const { return played_; }
  void clear() { played_.clear(); }

 private:
  Clock& clock_;
  std::vector<Played> played_;
};

}  // namespace ky
