// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>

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
// discharge; "now" shows the angles that last went out ("none" before any
// did). An angle that cannot be sent (outside 0..360 and 0..90 on the port;
// with a rotator address outside the rotator's degrees, or the range it
// reported) is not sent, and the row under it says so: "400 not sent: only
// 0...360". So does one that went nowhere: "-170 not sent: status not in
// use" with a rotator address while the equipment is not in use (the port
// still gets its part), "... port off" on a port without a device. The steps
// stop at the ends of the range. Returns Screen::Main when left (Esc, F7,
// space).
Screen runRotatorTest(HardwareTestParts parts);

// The Doppler electronics test page: single pulses, runs of 100 up or down,
// an endless up/down alternation, and the integrator discharge (Enter).
// Where the pulses would reach no correction circuit (a radio on a link, a
// port without a device) row 20 says so and no run is counted out.
// Returns Screen::Main when left (Esc, F7, space). Esc stops a run; other
// keys typed during a run are taken after it. A close request or a signal
// during the pulses throws QuitRequested at the next pause's end.
Screen runDopplerTest(HardwareTestParts parts);

void drawRotatorTestFrame(Framebuffer& screen);
// The angles that last went out, none before any.
void drawRotatorTestValues(Framebuffer& screen, const std::optional<RotatorAngles>& sent);
void drawDopplerTestPage(Framebuffer& screen);

}  // namespace ky
