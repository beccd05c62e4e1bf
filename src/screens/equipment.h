// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/framebuffer.h"
#include "platform/platform.h"
#include "state/screen.h"
#include "station/station_settings.h"
#include "hardware/station_outputs.h"

namespace ky {

// The rotator and Doppler equipment page (F3): shows and edits the resting
// position, the rotator limits and step, the Doppler correction step, the
// meter scale, the output status, the port address and whether the pass
// tones sound ("a"). It writes nothing to
// the port. Returns Screen::Main when left (Esc, F7, space),
// Screen::RotatorTest for "r" and Screen::DopplerTest for "d".
Screen runEquipment(Platform& platform, StationSettings& settings, StationOutputs& equipment);

// The fixed part of the page (clears the screen, dark blue background).
void drawEquipmentFrame(Framebuffer& screen);
// The values, redrawn after every entry; clears the prompt row first.
void drawEquipmentValues(Framebuffer& screen, const StationSettings& settings);

// Rows of the rotator ("h") and radio ("c") addresses the equipment is
// configured with, each with the state of its link from column 45; an
// address too long for the room before it is cut with a mark, so the state
// always shows. Each row holds nothing else.
inline constexpr int kRotatorAddressRow = 6;
inline constexpr int kRadioAddressRow = 7;
void drawLinkRows(Framebuffer& screen, const StationOutputs& outputs);

// On the row under the rotator's range, from column 10 (drawn with the link
// rows): how the radio is tuned, "satellite mode" (the VFOs named, rigctld
// -o), "split", or "split: rigctld -o gives satellite mode" for a radio that
// has one behind a daemon started without -o; what the radio refused of the
// command ("refused: mode AM"); and a transmit radio's state ("TX radio
// connected"). Blank before the radio is tuned with an uplink.
inline constexpr int kRadioWayRow = 18;
inline constexpr int kRadioWayColumn = 10;
std::string radioWayText(const std::optional<RadioInfo>& radio, const std::optional<std::string>& transmitRadio);

// Under the step, from column 45: the range a rotator on a link reports at
// its connection ("range AZ -180..450 EL 0..90"), or "limits outside ..."
// when the limits typed lie outside it (a command there is refused); blank
// without one. With a rotator address and limits that leave no room on
// either axis (0 and 0, as a first start holds them) the row says
// kRotatorCannotMove instead, whatever the range.
inline constexpr int kRotatorRangeRow = 17;
inline constexpr int kRotatorRangeColumn = 45;
inline constexpr std::string_view kRotatorCannotMove = "the rotator cannot move";
std::string rotatorRangeText(const std::optional<RotatorRange>& range, const StationSettings& settings);
void drawRotatorRange(Framebuffer& screen, const StationOutputs& outputs, const StationSettings& settings);

// "<a> AOS tones: on" or "off" (settings value 30), under the status.
inline constexpr int kAosTonesRow = 14;

// The reply that gives an address back to the parallel port.
inline constexpr std::string_view kParallelPortReply = "-";

// Asks for a rotator or radio address until the reply has one of the forms
// or is kParallelPortReply (the address then is empty: the parallel port);
// each refusal shows the forms on the next line. Returns the reply without
// its blanks and the address it reads as; no value for Esc or an empty
// reply: the address stays as it was.
std::optional<LinkAddress> promptLinkAddress(Platform& platform, std::string_view promptText);

// Where the port's output goes, under the address: "port on " and the
// device, or "port off: " and why, cut at the row's end. On entry and
// after "l".
inline constexpr int kPortStateRow = 27;
inline constexpr int kPortStateColumn = 44;
inline constexpr std::size_t kPortStateWidth = 80 - kPortStateColumn + 1;
void drawPortState(Framebuffer& screen, Port& port, std::uint16_t lptAddress);

}  // namespace ky
