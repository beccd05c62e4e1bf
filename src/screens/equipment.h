#pragma once
#include "platform/framebuffer.h"
#include "state/program.h"
#include "state/screen.h"
#include "station/station_settings.h"
#include "hardware/station_outputs.h"

namespace ky {

// The rotator and Doppler equipment page (F3): shows and edits the resting
// position, the rotator limits and step, the Doppler correction step, the
// meter scale, the output status and the port address. It writes nothing to
// the port. Returns Screen::Main when left (Esc, F7, space),
// Screen::RotatorTest for "r" and Screen::DopplerTest for "d".
Screen runEquipment(Program& program);

// The fixed part of the page (clears the screen, dark blue background).
void drawEquipmentFrame(Framebuffer& screen);
// The values, redrawn after every entry; clears the prompt row first.
void drawEquipmentValues(Framebuffer& screen, const StationSettings& settings);

// Rows of the rotator ("h") and radio ("c") addresses, each with the state
// of its link beside it; each row holds nothing else.
inline constexpr int kRotatorAddressRow = 6;
inline constexpr int kRadioAddressRow = 7;
void drawLinkRows(Framebuffer& screen, const StationSettings& settings, const StationOutputs& outputs);

// Asks for a rotator or radio address until the reply has one of the forms
// (or is empty); each refusal shows the forms on the next line.
std::string promptLinkAddress(Platform& platform, std::string_view promptText);

}  // namespace ky
