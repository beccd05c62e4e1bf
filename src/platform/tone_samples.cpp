// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tone_samples.h"

#include <algorithm>
#include <cmath>

namespace ky {
namespace {

// Renders each tone as PCM samples from the short list of notes that notesOf gives for it.
// toneSamples appends the notes one after another, and each sine starts again at phase zero.
constexpr double kAmplitude = 32767.0 / 3;
constexpr double kFadeMs = 5;
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

std::vector<ToneNote> notesOf(Tone tone) {
  switch (tone) {
    case Tone::BeforeAos: return {{880, 150}};
    case Tone::Aos: return {{880, 120}, {0, 60}, {1175, 180}};
    case Tone::Los: return {{660, 300}};
  }
  return {};
}

std::vector<std::int16_t> toneSamples(Tone tone, int sampleRateHz) {
  std::vector<std::int16_t> samples;
  const double rate = std::max(sampleRateHz, 1);
  for (const ToneNote& note : notesOf(tone)) {
    const std::size_t count = std::size_t(std::llround(rate * note.durationMs / 1000.0));
    const double fade = std::max(1.0, rate * kFadeMs / 1000.0);
    for (std::size_t i = 0; i < count; ++i) {
      if (note.frequencyHz == 0) {
        samples.push_back(0);
        continue;
      }
      const double t = double(i) / rate;
      // The gain climbs from 0 and falls back to 0 at the last sample. At 44100 Hz the fade is
      // 220.5 samples, so sample 110 has a gain of about 0.5.
      const double edge = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
      samples.push_back(std::int16_t(std::lround(kAmplitude * edge * std::sin(kTwoPi * note.frequencyHz * t))));
    }
  }
  return samples;
}

}  // namespace ky
