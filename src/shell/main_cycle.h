// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "state/program.h"
#include "state/screen.h"

namespace ky {

// Start-up before the first main screen: the palette entries 0, 8, 14 and 3,
// then the settings file; when it is missing or damaged the defaults and the
// "Datfile not found" page, and when it is there but cannot be read the
// same page saying so and why.
void startProgram(Program& program);

// The main screen in its drawing order: panels, Main keys, Doppler meter
// scale, date, satellite name, station block. Returns the clock reading of
// the date.
ClockReading drawMainScreen(Program& program);

// The satellite in force on the main screen: its name as found, the age of
// its set and the orbit model, and a set SGP4 refuses on the status row.
void drawSatelliteInForce(Program& program, const ClockReading& now);

// The main screen drawn again with the satellite in force, which is not
// loaded again (tracking goes on on it after a page).
void redrawMainScreen(Program& program);

// The clock and the countdown of the main screen's right column at
// `reading`, and the tone due (the satellite in force must be loaded).
void showMainGlance(Program& program, const ClockReading& reading);

// The main cycle: palette 0 light again, the main screen, the element set
// (not found: Screen::DataSettingsNotFound), the orbit model (OrbitFailure
// passes to the caller), then the key wait: F1 (";") help and back to Main,
// F2 Schedule, F3 Equipment, F4 DataSettings, F5 Tracking, F6 PassSearch, F7 ("A") Exit,
// "x" the satellite's transmitters (Screen::TransmitterPage); every other
// key is ignored. While it waits the clock and the countdown of the right
// column tick once a second, and a pass's tones sound.
Screen enterMainScreen(Program& program);

struct Leaving {
  std::string failure;      // "" when the settings were written, else why not
  bool backToMain = false;  // the write failed and the operator went back (Esc)
};

// Leaving: "Exit" on the status row, the settings written, the rotator
// parked when rotatorEnabled is 1. A damaged file kept aside is said on the
// status row until a key. A failed write shows its page (which folder, why)
// with Esc back to the main screen, nothing parked and the settings kept in
// memory, or F7 to leave anyway. A settings file that could not be read at
// start is not replaced while it is there: the same page says so. After a
// close request or a signal there is no waiting: the reason goes to
// standard error as well.
Leaving leaveProgram(Program& program);

}  // namespace ky
