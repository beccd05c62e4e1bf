// SPDX-License-Identifier: GPL-3.0-or-later
// The pass tones through SDL's audio, on its dummy driver: each tone's
// samples are taken by the device, which is opened for the tone alone and
// closed after it; with no device the tones are silent and one line says so.
#include "platform/sdl/sdl_tones.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/tone_samples.h"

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
