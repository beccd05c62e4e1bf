// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "hardware/hardware_state.h"
#include "hardware/station_outputs.h"
#include "platform/framebuffer.h"
#include "platform/platform.h"
#include "state/screen.h"
#include "station/station_settings.h"

namespace ky {

// What the two test pages work on: they command the rotator and the Doppler
// lines directly and read the settings only for the limits and addresses.
struct HardwareTestParts {
  Platform& platform;
  const StationSettings& settings;
  RotatorState& rotator;
  DopplerState& doppler;
  StationOutputs& equipment;

  // The outputs one output step sends through.
  EquipmentOutputs outputs() const { return equipment.outputs(settings.lptAddress); }
};

// The rotator test page: angles given directly or stepped with the cursor
// keys, without limits or step, each change sent at once with a Doppler
// discharge; "now" shows the angles last sent. An angle that cannot be sent
// (outside 0..360 and 0..90 on the port; with a rotator address outside the
// rotator's degrees, or the range it reported) is not sent, and the row
// under it says so: "400 not sent: 0...360 on the port". The steps stop at
// the ends of the range. Returns Screen::Main when left (Esc, F7, space).
Screen runRotatorTest(HardwareTestParts parts);

// The Doppler electronics test page: single pulses, runs of 100 up or down,
// an endless up/down alternation, and the integrator discharge (Enter).
// Returns Screen::Main when left (Esc, F7, space). Esc stops a run; other
// keys typed during a run are taken after it. A close request or a signal
// during the pulses throws QuitRequested at the next pause's end.
Screen runDopplerTest(HardwareTestParts parts);

void drawRotatorTestFrame(Framebuffer& screen);
void drawRotatorTestValues(Framebuffer& screen, float azimuthDeg, float elevationDeg);
void drawDopplerTestPage(Framebuffer& screen);

}  // namespace ky
