#pragma once
#include <string>

#include "state/program.h"
#include "state/screen.h"

namespace ky {

// Start-up before the first main screen: the palette entries 0, 8, 14 and 3,
// then the settings file; when it cannot be read the defaults and the
// "Datfile not found" page.
void startProgram(Program& program);

// The main screen in its drawing order: panels, Main keys, Doppler meter
// scale, date, satellite name, station block.
void drawMainScreen(Program& program);

// The main cycle: palette 0 light again, the main screen, the element set
// (not found: Screen::DataSettingsNotFound), the orbit model (OrbitFailure
// passes to the caller), then the key wait: F1 (";") help and back to Main,
// F2 Schedule, F3 Equipment, F4 DataSettings, F5 Tracking, F6 PassSearch, F7 ("A") Exit;
// every other key is ignored.
Screen enterMainScreen(Program& program);

// Leaving: "Exit" on the status row, the settings written, the rotator
// parked when rotatorEnabled is 1. A failed write is shown on the status row
// with its reason until a key or about ten seconds. Returns "" or that reason.
std::string leaveProgram(Program& program);

}  // namespace ky
