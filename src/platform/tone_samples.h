// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "platform/tones.h"

namespace ky {

// What each tone sounds like: one or more notes (a silent note is a gap),
// each a sine of `frequencyHz` for `durationMs`. Before AOS a short high
// beep; at AOS the same beep and a higher one, rising; at LOS one longer,
// lower note.
struct ToneNote {
  int frequencyHz;  // 0: silence
  int durationMs;
};
std::vector<ToneNote> notesOf(Tone tone);

// The tone as signed 16-bit mono samples at `sampleRateHz`, at a third of
// full scale, each note faded in and out over a few milliseconds so that it
// starts and ends without a click.
std::vector<std::int16_t> toneSamples(Tone tone, int sampleRateHz);

}  // namespace ky
