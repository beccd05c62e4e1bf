// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_tones.h"

#include <SDL.h>

#include <algorithm>
#include <system_error>

#include "platform/sdl/alsa_errors.h"
#include "platform/tone_samples.h"

namespace ky {
namespace {

// Plays queued tones one after another on a worker thread that the first play() starts. play()
// appends to waiting_, work() takes the front tone and runs sound() with the mutex released, then
// records the outcome in sounded_. The mutex guards the queue, the flags and the results, and the
// one condition variable wakes both the worker and waitUntilDone(). The destructor raises
// stopping_, empties the queue and joins the worker.
constexpr int kWantedRateHz = 48000;
constexpr Uint16 kBufferSamples = 1024;
constexpr Uint32 kDrainLookMs = 10;
// A tone that has not drained after this much more than its length is
// given up (a device that stalls).
constexpr Uint32 kDrainSlackMs = 1000;

// The audio subsystem, started for one tone and stopped after it.
class AudioSession {
 public:
  AudioSession() : started_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
  ~AudioSession() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  AudioSession(const AudioSession&) = delete;
  AudioSession& operator=(const AudioSession&) = delete;
  bool started() const { return started_; }

 private:
  bool started_;
};

class AudioDevice {
 public:
  explicit AudioDevice(SDL_AudioSpec& obtained) {
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRateHz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    // Only the rate may differ from what was asked, so the samples can stay 16-bit mono and need
    // only follow obtained.freq.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  ~AudioDevice() {
    if (id_ != 0) SDL_CloseAudioDevice(id_);
  }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  SDL_AudioDeviceID id() const { return id_; }

 private:
  SDL_AudioDeviceID id_ = 0;
};

std::string sdlError(const char* what) {
  const char* error = SDL_GetError();
  return std::string(what) + (error && *error ? std::string(": ") + error : std::string());
}

}  // namespace

SdlTones::~SdlTones() {
  {
    // The lock must be released before the join, because the worker needs it to see stopping_ and
    // to finish.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SdlTones::play(Tone tone) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (stopping_) return;
  // A failed thread start leaves worker_ unjoinable, so that tone is recorded as silent and the
  // next play() tries again.
  if (!worker_.joinable()) {
    try {
      worker_ = std::thread([this] { work(); });
    } catch (const std::system_error&) {
      sounded_.push_back({tone, 0, "no thread for the tones"});
      return;
    }
  }
  waiting_.push_back(tone);
  changed_.notify_all();
}

std::vector<SdlTones::Sounded> SdlTones::sounded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sounded_;
}

void SdlTones::waitUntilDone() {
  std::unique_lock<std::mutex> lock(mutex_);
  // busy_ covers the tone already taken off the queue; without it the wait could end while the
  // last tone still sounds.
  changed_.wait(lock, [this] { return (waiting_.empty() && !busy_) || stopping_ || !worker_.joinable(); });
}

void SdlTones::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopping
    const Tone tone = waiting_.front();
    waiting_.pop_front();
    busy_ = true;
    // A machine without sound stays without it: once no device opened, the
    // tones are not tried again (each try has the sound library complain).
    const std::string noSound = noSound_;
    // sound() locks this mutex itself to look at stopping_, so holding it here would deadlock, and
    // play() would block for the whole tone.
    lock.unlock();
    Sounded result = noSound.empty() ? sound(tone) : Sounded{tone, 0, noSound};
    lock.lock();
    busy_ = false;
    // Any failure, a refused queue included, silences the later tones; the test on noSound_ keeps
    // the message to the first one.
    if (!result.failure.empty() && noSound_.empty()) {
      noSound_ = result.failure;
      diag_ << "ky_pz: the pass tones are silent: " << result.failure << '\n';
    }
    sounded_.push_back(std::move(result));
    changed_.notify_all();
  }
}

SdlTones::Sounded SdlTones::sound(Tone tone) {
  Sounded result{tone, 0, {}};
  // Without a device the program's own line says so, not the sound library.
  dropAlsaErrorReports();
  // Declared before the device, so it is destroyed after it: the device closes before the audio
  // subsystem stops.
  const AudioSession session;
  if (!session.started()) {
    result.failure = sdlError("no sound");
    return result;
  }
  SDL_AudioSpec obtained{};
  const AudioDevice device(obtained);
  if (device.id() == 0) {
    result.failure = sdlError("no sound device");
    return result;
  }
  const std::vector<std::int16_t> samples = toneSamples(tone, obtained.freq);
  const auto bytes = Uint32(samples.size() * sizeof(std::int16_t));
  if (SDL_QueueAudio(device.id(), samples.data(), bytes) != 0) {
    result.failure = sdlError("the sound device took no samples");
    return result;
  }
  // Read while the device is still paused, as SDL opens it, so playback has not yet taken anything
  // from the queue.
  result.bytesQueued = SDL_GetQueuedAudioSize(device.id());
  SDL_PauseAudioDevice(device.id(), 0);
  const Uint32 lengthMs = Uint32(samples.size() * 1000 / std::size_t(std::max(obtained.freq, 1)));
  const Uint32 start = SDL_GetTicks();
  // The unsigned subtraction stays right when the tick counter wraps. For 24000 samples at 48000
  // Hz, lengthMs is 500 and the wait gives up after 1500 ms.
  while (SDL_GetQueuedAudioSize(device.id()) > 0 && SDL_GetTicks() - start < lengthMs + kDrainSlackMs) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) break;
    }
    SDL_Delay(kDrainLookMs);
  }
  // The last buffer taken from the queue is still being played.
  SDL_Delay(Uint32(obtained.samples) * 1000 / Uint32(std::max(obtained.freq, 1)) + 20);
  return result;
}

}  // namespace ky
