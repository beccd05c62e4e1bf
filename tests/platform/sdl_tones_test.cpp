// SPDX-License-Identifier: GPL-3.0-or-later
// The pass tones through SDL's audio, on its dummy driver: each tone's
// samples are taken by the device, which is opened for the tone alone and
// closed after it; with no device the tones are silent and one line says so.
#include "platform/sdl/sdl_tones.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/tone_samples.h"
#include "support/working_folder.h"

namespace ky {
namespace {

class AudioDriver {
 public:
  explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
  AudioDriver(const AudioDriver&) = delete;
  AudioDriver& operator=(const AudioDriver&) = delete;
};

TEST(SdlTones, EachToneIsQueuedWholeOnTheDummyDriverAndTheDeviceClosedAfter) {
  const AudioDriver dummy("dummy");
  std::ostringstream diag;
  SdlTones tones(diag);
  for (const Tone tone : {Tone::BeforeAos, Tone::Aos, Tone::Los}) tones.play(tone);
  tones.waitUntilDone();
  const std::vector<SdlTones::Sounded> sounded = tones.sounded();
  ASSERT_EQ(sounded.size(), 3u);
  for (const SdlTones::Sounded& s : sounded) {
    EXPECT_EQ(s.failure, "");
    EXPECT_EQ(s.bytesQueued, toneSamples(s.tone, 48000).size() * sizeof(std::int16_t));
  }
  EXPECT_EQ(sounded[0].tone, Tone::BeforeAos);
  EXPECT_EQ(sounded[2].tone, Tone::Los);
  // Nothing of the audio is left running between tones.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(diag.str(), "");
}

TEST(SdlTones, WithoutASoundDeviceTheyStaySilentAndOneLineSaysSo) {
  const AudioDriver none("no-such-driver");
  std::ostringstream diag;
  {
    SdlTones tones(diag);
    tones.play(Tone::Aos);
    tones.play(Tone::Los);
    tones.waitUntilDone();
    const std::vector<SdlTones::Sounded> sounded = tones.sounded();
    ASSERT_EQ(sounded.size(), 2u);
    for (const SdlTones::Sounded& s : sounded) {
      EXPECT_NE(s.failure, "");
      EXPECT_EQ(s.bytesQueued, 0u);
    }
  }
  const std::string said = diag.str();
  EXPECT_EQ(said.rfind("ky_pz: the pass tones are silent: ", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

// An environment variable set for a test's time.
class Environment {
 public:
  Environment(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
  ~Environment() { unsetenv(name_); }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  const char* name_;
};

// What the process writes on its standard error while the object lives,
// into a file of the test's folder.
class StandardErrorCaught {
 public:
  explicit StandardErrorCaught(std::string path) : path_(std::move(path)), kept_(::dup(2)) {
    const int file = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(file, 2);
    ::close(file);
  }
  ~StandardErrorCaught() { restore(); }
  StandardErrorCaught(const StandardErrorCaught&) = delete;
  StandardErrorCaught& operator=(const StandardErrorCaught&) = delete;
  std::string text() {
    restore();
    std::ifstream in(path_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  void restore() {
    if (kept_ < 0) return;
    ::dup2(kept_, 2);
    ::close(kept_);
    kept_ = -1;
  }
  std::string path_;
  int kept_;
};

// Through ALSA with no device it can open (an empty configuration has not
// even the default one): the sound library's own complaints stay off
// standard error, and the program's one line says why the tones are silent.
TEST(SdlTones, WithoutADeviceTheSoundLibrarysOwnComplaintsStayOffStandardError) {
  const WorkingFolder folder;
  folder.put("asound.conf", "");
  const AudioDriver alsa("alsa");
  const Environment config("ALSA_CONFIG_PATH", folder.path("asound.conf"));
  std::ostringstream diag;
  std::string printed;
  {
    StandardErrorCaught caught(folder.path("stderr.txt"));
    SdlTones tones(diag);
    tones.play(Tone::Aos);
    tones.waitUntilDone();
    ASSERT_EQ(tones.sounded().size(), 1u);
    EXPECT_NE(tones.sounded()[0].failure, "");
    printed = caught.text();
  }
  EXPECT_EQ(printed, "");
  const std::string said = diag.str();
  EXPECT_EQ(said.rfind("ky_pz: the pass tones are silent: ", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

// The notes as the tones are meant to sound: their lengths, and the pitch
// of each by its zero crossings, two a period.
TEST(ToneSamples, EachToneIsItsNotesAtTheirPitchAndNoLouderThanAThird) {
  constexpr int kRate = 48000;
  for (const Tone tone : {Tone::BeforeAos, Tone::Aos, Tone::Los}) {
    const std::vector<std::int16_t> samples = toneSamples(tone, kRate);
    std::size_t at = 0;
    for (const ToneNote& note : notesOf(tone)) {
      const std::size_t count = std::size_t(kRate) * std::size_t(note.durationMs) / 1000;
      ASSERT_LE(at + count, samples.size());
      int crossings = 0;
      for (std::size_t i = at + 1; i < at + count; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
      const double expected = 2.0 * note.frequencyHz * note.durationMs / 1000;
      EXPECT_NEAR(crossings, expected, 3) << int(tone) << " " << note.frequencyHz;
      at += count;
    }
    EXPECT_EQ(at, samples.size());
    for (const std::int16_t s : samples) ASSERT_LE(std::abs(int(s)), 32767 / 3 + 1);
    EXPECT_EQ(samples.front(), 0);  // faded in: no click
  }
  EXPECT_EQ(notesOf(Tone::BeforeAos).front().frequencyHz, notesOf(Tone::Aos).front().frequencyHz);
  EXPECT_LT(notesOf(Tone::Los).front().frequencyHz, notesOf(Tone::Aos).back().frequencyHz);
}

}  // namespace
}  // namespace ky
