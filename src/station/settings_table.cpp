// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/settings_table.h"

#include <array>
#include <stdexcept>
#include <type_traits>

namespace ky {
namespace {

using S = StationSettings;

// The equipment page's limits: elevation 0 to 90 and azimuth 0 to 360; a
// Hamlib rotator may count azimuth from -180 to 540 (a controller set up as
// -180..180, or one with an overlap past north) and elevation up to 180 (a
// rotator that flips over the zenith).
constexpr SettingRange kElevationRange{0, 90};
constexpr SettingRange kAzimuthRange{0, 360};
constexpr SettingRange kLinkElevationRange{0, 180};
constexpr SettingRange kLinkAzimuthRange{-180, 540};

constexpr SettingDefault kNone{};

constexpr SettingRow row(int position, std::string_view name, SettingField field, SettingDefault defaultValue = {},
                         SettingClamp clamp = {}) {
  return {position, name, field, defaultValue, clamp};
}

// Steps of the F3 page: {notBelow, notAbove, range, withRotatorLink, storedScale}.
constexpr SettingClamp kRestElevation{&S::elevationMinDeg, &S::elevationMaxDeg, std::nullopt, std::nullopt, 1};
constexpr SettingClamp kRestAzimuth{&S::azimuthMinDeg, &S::azimuthMaxDeg, std::nullopt, std::nullopt, 1};
constexpr SettingClamp kElevationMin{nullptr, &S::elevationMaxDeg, kElevationRange, std::nullopt, 1};
constexpr SettingClamp kElevationMax{&S::elevationMinDeg, nullptr, kElevationRange, kLinkElevationRange, 1};
constexpr SettingClamp kAzimuthMin{nullptr, &S::azimuthMaxDeg, kAzimuthRange, kLinkAzimuthRange, 1};
constexpr SettingClamp kAzimuthMax{&S::azimuthMinDeg, nullptr, kAzimuthRange, kLinkAzimuthRange, 1};
constexpr SettingClamp kRotatorStep{nullptr, nullptr, SettingRange{0, 90}, std::nullopt, 1};
constexpr SettingClamp kDopplerStep{nullptr, nullptr, SettingRange{0, 100}, std::nullopt, 1};
// Typed as the half span ("+-" kHz), kept as the full span.
constexpr SettingClamp kMeterScale{nullptr, nullptr, SettingRange{1, 100}, std::nullopt, 2};
// The antenna's half-power beamwidth, degrees, and the rotator's speed on
// each axis, degrees a second: what the pass planner weighs a pass's ways by.
constexpr SettingClamp kBeamwidth{nullptr, nullptr, SettingRange{1, 180}, std::nullopt, 1};
constexpr SettingClamp kRotatorSpeed{nullptr, nullptr, SettingRange{0.1, 90}, std::nullopt, 1};

constexpr std::array kRows{
    //  position, name, field, default, F3/F4 steps
    row(1, "latitudeDeg", &S::latitudeDeg, 65.05),
    row(2, "longitudeDeg", &S::longitudeDeg, 25.5),
    row(3, "heightM", &S::heightM, 10.0),
    row(4, "satelliteName", &S::satelliteName, "AO-40"),
    row(5, "elementFileName", &S::elementFileName, "nasa.all"),
    row(6, "downlinkMHz", &S::downlinkMHz),
    row(7, "uplinkMHz", &S::uplinkMHz),
    row(8, "lptAddress", &S::lptAddress),
    row(9, "restElevationDeg", &S::restElevationDeg, kNone, kRestElevation),
    row(10, "restAzimuthDeg", &S::restAzimuthDeg, kNone, kRestAzimuth),
    row(11, "elevationMinDeg", &S::elevationMinDeg, kNone, kElevationMin),
    row(12, "elevationMaxDeg", &S::elevationMaxDeg, kNone, kElevationMax),
    row(13, "azimuthMinDeg", &S::azimuthMinDeg, kNone, kAzimuthMin),
    row(14, "azimuthMaxDeg", &S::azimuthMaxDeg, kNone, kAzimuthMax),
    row(15, "rotatorStepDeg", &S::rotatorStepDeg, kNone, kRotatorStep),
    row(16, "dopplerStepHz", &S::dopplerStepHz, 10.0, kDopplerStep),
    row(17, "meterSpanKHz", &S::meterSpanKHz, 10.0, kMeterScale),
    row(18, "rotatorEnabled", &S::rotatorEnabled),
    row(19, "rotatorAddress", &S::rotatorAddress),
    row(20, "radioAddress", &S::radioAddress),
    row(21, "elementsUrl", &S::elementsUrl),
    row(22, "orbitModel", &S::orbitModel),
    row(23, "favouriteSatellites", &S::favouriteSatellites),
    row(24, "transmittersFile", &S::transmittersFile),
    row(25, "transmittersUrl", &S::transmittersUrl),
    row(26, "receiveConverterMHz", &S::receiveConverterMHz),
    row(27, "transmitConverterMHz", &S::transmitConverterMHz),
    row(28, "radioCalibrationHz", &S::radioCalibrationHz),
    row(29, "transmitRadioAddress", &S::transmitRadioAddress),
    row(30, "aosTones", &S::aosTones, 1.0),
    row(31, "ut1MinusUtcS", &S::ut1MinusUtcS),
    row(32, "beamwidthDeg", &S::beamwidthDeg, 30.0, kBeamwidth),
    row(33, "azimuthSpeedDegS", &S::azimuthSpeedDegS, 6.0, kRotatorSpeed),
    row(34, "elevationSpeedDegS", &S::elevationSpeedDegS, 6.0, kRotatorSpeed),
};

constexpr bool positionsRunInOrder() {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (kRows[i].position != int(i) + 1) return false;
  }
  return true;
}
static_assert(positionsRunInOrder(), "the rows are in file order, numbered from 1");


template <typename Value>
void atLeast(Value& value, double lowest) {
  if (value < lowest) value = Value(lowest);
}

template <typename Value>
void atMost(Value& value, double highest) {
  if (value > highest) value = Value(highest);
}

const std::optional<SettingRange>& rangeOf(const StationSettings& s, const SettingClamp& clamp) {
  return hasRotatorAddress(s) && clamp.withRotatorLink ? clamp.withRotatorLink : clamp.range;
}

// The value is stored in its field's type first, so each step compares what
// the field will hold.
template <typename Value>
void storeClamped(StationSettings& s, Value StationSettings::*field, double typed) {
  const SettingClamp& clamp = settingRow(field).clamp;
  Value value = Value(typed);
  if (clamp.notBelow) atLeast(value, s.*clamp.notBelow);
  if (clamp.notAbove) atMost(value, s.*clamp.notAbove);
  const std::optional<SettingRange>& range = rangeOf(s, clamp);
  if (range) {
    atMost(value, range->highest);
    atLeast(value, range->lowest);
  }
  if (clamp.storedScale != 1) value = Value(double(value) * clamp.storedScale);
  s.*field = value;
}

}  // namespace

std::span<const SettingRow> settingsTable() { return kRows; }

const SettingRow& settingRow(const SettingField& field) {
  for (const SettingRow& row : kRows) {
    if (row.field == field) return row;
  }
  throw std::logic_error("a field of the settings without a row");
}

void applyDefaultSettings(StationSettings& settings) {
  for (const SettingRow& row : kRows) {
    std::visit(
        [&](auto member) {
          using Value = std::remove_reference_t<decltype(settings.*member)>;
          if constexpr (std::is_same_v<Value, std::string>) {
            if (const auto* text = std::get_if<std::string_view>(&row.defaultValue)) settings.*member = *text;
          } else {
            if (const auto* number = std::get_if<double>(&row.defaultValue)) settings.*member = Value(*number);
          }
        },
        row.field);
  }
}

StationSettings defaultSettings() {
  StationSettings settings;
  applyDefaultSettings(settings);
  return settings;
}

void storeTypedSetting(StationSettings& settings, float StationSettings::*field, double typed) {
  storeClamped(settings, field, typed);
}

void storeTypedSetting(StationSettings& settings, double StationSettings::*field, double typed) {
  storeClamped(settings, field, typed);
}

bool settingsTextFits(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

std::optional<SettingRange> rangeInForce(const StationSettings& settings, float StationSettings::*field) {
  return rangeOf(settings, settingRow(field).clamp);
}

}  // namespace ky
