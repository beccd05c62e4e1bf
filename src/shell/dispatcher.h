#pragma once
#include <string>

#include "state/program.h"
#include "state/screen.h"

namespace ky {

// The whole run: start-up (palette, settings or their defaults with the
// missing-file page), then one screen after another until the operator
// leaves; a close request from any screen leaves the same way. Returns the
// exit status: 0, or 1 when the settings could not be saved.
int runProgram(Program& program);

// Start-up before the first main screen: the palette entries 0, 8, 14 and 3,
// then the settings file; when it cannot be read the defaults and the
// "Datfile not found" page.
void startProgram(Program& program);

// Runs one screen and returns the next.
Screen runScreen(Program& program, Screen screen);

// The main screen in its drawing order: panels, Main keys, Doppler meter
// scale, date, satellite name, station block.
void drawMainScreen(Program& program);

// The main cycle: palette 0 light again, the main screen, the element set
// (not found: Screen::DataSettingsNotFound), the orbit model (OrbitFailure
// passes to the caller), then the key wait: F1 (";") help and back to Main,
// F3 Equipment, F4 DataSettings, F5 Tracking, F6 PassSearch, F7 ("A") Exit;
// every other key is ignored.
Screen enterMainScreen(Program& program);

// Leaving: "Exit" on the status row, the settings written, the rotator
// parked when rotatorEnabled is 1. A failed write is shown on the status row
// with its reason until a key or about ten seconds. Returns "" or that reason.
std::string leaveProgram(Program& program);

}  // namespace ky
