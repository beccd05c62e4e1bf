// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/equipment_radio.h"

#include <cmath>
#include <optional>

#include "format/field_room.h"
#include "format/format_using.h"
#include "screens/data_settings.h"
#include "station/megahertz_text.h"
#include "station/settings_table.h"
#include "text/line_prompt.h"

namespace ky {
namespace {

// Prompts run on the row of "Doppler correction:" (column 45): the reply
// and its refusal stay left of it.
constexpr PromptRoom kPromptRoom{0, 44};

void show(Framebuffer& screen, int row, const std::string& text) {
  screen.printAt(row, kRadioSetupColumn, fillRoom(text, kRadioSetupRoom));
}

// A value of the field within the range the program can use (the settings
// table's), refused with the range named; none for Esc (`end` Esc) or an
// empty reply.
template <typename Value>
std::optional<double> askWithin(Platform& platform, const StationSettings& settings, Value StationSettings::*field,
                                std::string_view text, std::string_view unit, PromptEnd* end = nullptr) {
  platform.screen.locate(kPromptRow, 10);
  const SettingRange range = validRange(settings, settingRow(field)).value();
  const std::string refusal = "Redo from start: " + rangeText(range) + " " + std::string(unit);
  return promptNumberWhere(
      platform, text, kPromptRoom, refusal,
      // The typed double is judged before it is narrowed: 1e300 has no float.
      [&](double typed) {
        return typed >= range.lowest && typed <= range.highest && Value(typed) >= range.lowest &&
               Value(typed) <= range.highest;
      },
      end);
}

}  // namespace

std::string convertersRowText(const StationSettings& settings) {
  return cutToRoom("<o> Conv. RX " + megahertzText(settings.receiveConverterMHz) + " TX " +
                       megahertzText(settings.transmitConverterMHz) + " MHz",
                   kRadioSetupRoom);
}

std::string calibrationRowText(const StationSettings& settings) {
  return formatInMask("<k> Calibration: ########## Hz", settings.radioCalibrationHz);
}

std::string transmitRadioRowText(const StationSettings& settings) {
  const std::string& address = settings.transmitRadioAddress;
  return "<t> TX radio: " + cutToRoom(address.empty() ? "same as RX" : address, kRadioSetupRoom - 14);
}

void drawRadioSetupRows(Framebuffer& screen, const StationSettings& settings) {
  show(screen, kConvertersRow, convertersRowText(settings));
  show(screen, kCalibrationRow, calibrationRowText(settings));
  show(screen, kTransmitRadioRow, transmitRadioRowText(settings));
}

bool askRadioSetup(Platform& platform, StationSettings& settings, const KeyCode& key) {
  if (key == "o") {
    PromptEnd end = PromptEnd::Given;
    if (const std::optional<double> rx =
            askWithin(platform, settings, &StationSettings::receiveConverterMHz, "RX converter /MHz", "MHz", &end))
      settings.receiveConverterMHz = *rx;
    if (end == PromptEnd::Esc) return true;  // leaves both as they were
    // The first reply goes before the second prompt; the page's right half stays.
    platform.screen.printAt(kPromptRow, 10, std::string(std::size_t(kPromptRoom.lastColumn - 10 + 1), ' '));
    if (const std::optional<double> tx =
            askWithin(platform, settings, &StationSettings::transmitConverterMHz, "TX converter /MHz", "MHz"))
      settings.transmitConverterMHz = *tx;
    return true;
  }
  if (key == "k") {
    if (const std::optional<double> hz =
            askWithin(platform, settings, &StationSettings::radioCalibrationHz, "Radio calibration /Hz", "Hz"))
      settings.radioCalibrationHz = float(*hz);
    return true;
  }
  return false;
}

}  // namespace ky
