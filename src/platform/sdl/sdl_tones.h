// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pass tones through SDL's audio. Each tone starts SDL's audio, opens
// the sound device, queues its samples, waits until they have been played,
// then closes the device and stops the audio again: an open device wakes
// the program some 48 times a second, and the tones are minutes apart. The
// work is done on a thread of its own, which sleeps on a condition while no
// tone waits, so play() never holds up the screen. Without a sound device
// the tones stay silent for the rest of the run, and standard error says so
// once, in one line.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/tones.h"

namespace ky {

class SdlTones : public Tones {
 public:
  explicit SdlTones(std::ostream& diag = std::cerr) : diag_(diag) {}
  // Lets a tone under way end (a fraction of a second) and drops the rest.
  ~SdlTones() override;
  SdlTones(const SdlTones&) = delete;
  SdlTones& operator=(const SdlTones&) = delete;

  void play(Tone tone) override;

  // What became of each tone, in order: the bytes the device took, or why
  // nothing sounded.
  struct Sounded {
    Tone tone;
    std::size_t bytesQueued = 0;
    std::string failure;  // empty when it was played
  };
  std::vector<Sounded> sounded() const;
  // Blocks until every tone asked for so far has been played or given up.
  void waitUntilDone();

 private:
  void work();
  Sounded sound(Tone tone);

  std::ostream& diag_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Tone> waiting_;
  std::vector<Sounded> sounded_;
  bool busy_ = false;
  bool stopping_ = false;
  std::string noSound_;  // why no tone could sound: then none is tried again
  std::thread worker_;
};

}  // namespace ky
