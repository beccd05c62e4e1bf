// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/framebuffer.h"
#include "state/program.h"
#include "state/screen.h"

namespace ky {

// The rotator test page: angles given directly or stepped with the cursor
// keys, without limits or step, each change sent at once with a Doppler
// discharge. Returns Screen::Main when left (Esc, F7, space).
Screen runRotatorTest(Program& program);

// The Doppler electronics test page: single pulses, runs of 100 up or down,
// an endless up/down alternation, and the integrator discharge (Enter).
// Returns Screen::Main when left (Esc, F7, space). Esc stops a run; other
// keys typed during a run are taken after it. A close request or a signal
// during the pulses throws QuitRequested at the next pause's end.
Screen runDopplerTest(Program& program);

void drawRotatorTestFrame(Framebuffer& screen);
void drawRotatorTestValues(Framebuffer& screen, float azimuthDeg, float elevationDeg);
void drawDopplerTestPage(Framebuffer& screen);

}  // namespace ky
