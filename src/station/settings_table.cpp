// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/settings_table.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <type_traits>

#include "format/decimal_text.h"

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

constexpr SettingRow row(int position, std::string_view name, SettingField field, SettingDefault defaultValue,
                         SettingValidity valid, SettingClamp clamp = {}) {
  return {position, name, field, defaultValue, valid, clamp};
}

// Steps of the F3 page: {notBelow, notAbove, range, withRotatorLink, storedScale}.
constexpr SettingClamp kRestElevation{&S::elevationMinDeg, &S::elevationMaxDeg, std::nullopt, std::nullopt, 1};
constexpr SettingClamp kRestAzimuth{&S::azimuthMinDeg, &S::azimuthMaxDeg, std::nullopt, std::nullopt, 1};
constexpr SettingClamp kElevationMin{nullptr, &S::elevationMaxDeg, kElevationRange, std::nullopt, 1};
constexpr SettingClamp kElevationMax{&S::elevationMinDeg, nullptr, kElevationRange, kLinkElevationRange, 1};
constexpr SettingClamp kAzimuthMin{nullptr, &S::azimuthMaxDeg, kAzimuthRange, kLinkAzimuthRange, 1};
constexpr SettingClamp kAzimuthMax{&S::azimuthMinDeg, nullptr, kAzimuthRange, kLinkAzimuthRange, 1};
constexpr SettingRange kRotatorStepRange{0, 90};
constexpr SettingRange kDopplerStepRange{0, 100};
constexpr SettingClamp kRotatorStep{nullptr, nullptr, kRotatorStepRange, std::nullopt, 1};
constexpr SettingClamp kDopplerStep{nullptr, nullptr, kDopplerStepRange, std::nullopt, 1};
// Typed as the half span ("+-" kHz), kept as the full span.
constexpr SettingClamp kMeterScale{nullptr, nullptr, SettingRange{1, 100}, std::nullopt, 2};
// The antenna's half-power beamwidth, degrees, and the rotator's speed on
// each axis, degrees a second: what the pass planner weighs a pass's ways by.
constexpr SettingRange kBeamwidthRange{1, 180};
constexpr SettingRange kRotatorSpeedRange{0.1, 90};
constexpr SettingClamp kBeamwidth{nullptr, nullptr, kBeamwidthRange, std::nullopt, 1};
constexpr SettingClamp kRotatorSpeed{nullptr, nullptr, kRotatorSpeedRange, std::nullopt, 1};
// UT1 - UTC, seconds: the leap seconds keep it within 0.9 s.
constexpr SettingRange kUt1MinusUtcRange{-0.9, 0.9};

// What the program can use: {range, withRotatorLink, mostBytes}. The
// station is on the Earth (a longitude may also be given east from 0 to
// 360, and a height from the Dead Sea shore to a balloon's); a frequency,
// and a converter's offset, is below 300 GHz either way (an uplink is
// negative for an inverting transponder). The rotator and Doppler values
// keep the ranges the F3 page brings them into, the resting position that
// of the limits (a limit changed later does not move it). The later values
// keep the ranges their prompts name.
constexpr SettingValidity numberWithin(SettingRange range) { return {range, std::nullopt, 0}; }
constexpr SettingValidity rotatorAngleWithin(SettingRange range, SettingRange withLink) { return {range, withLink, 0}; }
constexpr SettingValidity textUpTo(std::size_t mostBytes) { return {std::nullopt, std::nullopt, mostBytes}; }
constexpr SettingValidity kAnyWholeNumber{};
constexpr SettingValidity kFrequency = numberWithin({-300000, 300000});

constexpr std::array kRows{
    //  position, name, field, default, what can be used, F3/F4 steps
    row(1, "latitudeDeg", &S::latitudeDeg, 65.05, numberWithin({-90, 90})),
    row(2, "longitudeDeg", &S::longitudeDeg, 25.5, numberWithin({-180, 360})),
    row(3, "heightM", &S::heightM, 10.0, numberWithin({-500, 100000})),
    row(4, "satelliteName", &S::satelliteName, "AO-40", textUpTo(kNameBytes)),
    row(5, "elementFileName", &S::elementFileName, "nasa.all", textUpTo(kPathBytes)),
    row(6, "downlinkMHz", &S::downlinkMHz, kNone, kFrequency),
    row(7, "uplinkMHz", &S::uplinkMHz, kNone, kFrequency),
    // Read from -32768 (a file written when the field was a signed 16-bit number).
    row(8, "lptAddress", &S::lptAddress, kNone, kAnyWholeNumber),
    row(9, "restElevationDeg", &S::restElevationDeg, kNone, rotatorAngleWithin(kElevationRange, kLinkElevationRange),
        kRestElevation),
    row(10, "restAzimuthDeg", &S::restAzimuthDeg, kNone, rotatorAngleWithin(kAzimuthRange, kLinkAzimuthRange),
        kRestAzimuth),
    row(11, "elevationMinDeg", &S::elevationMinDeg, kNone, numberWithin(kElevationRange), kElevationMin),
    row(12, "elevationMaxDeg", &S::elevationMaxDeg, kNone, rotatorAngleWithin(kElevationRange, kLinkElevationRange),
        kElevationMax),
    row(13, "azimuthMinDeg", &S::azimuthMinDeg, kNone, rotatorAngleWithin(kAzimuthRange, kLinkAzimuthRange), kAzimuthMin),
    row(14, "azimuthMaxDeg", &S::azimuthMaxDeg, kNone, rotatorAngleWithin(kAzimuthRange, kLinkAzimuthRange), kAzimuthMax),
    row(15, "rotatorStepDeg", &S::rotatorStepDeg, kNone, numberWithin(kRotatorStepRange), kRotatorStep),
    row(16, "dopplerStepHz", &S::dopplerStepHz, 10.0, numberWithin(kDopplerStepRange), kDopplerStep),
    row(17, "meterSpanKHz", &S::meterSpanKHz, 10.0, numberWithin({2, 200}), kMeterScale),
    // Only 1 parks the rotator and drives the links; any other value is
    // "not in use", so a hand-written 5 is read as it always was.
    row(18, "rotatorEnabled", &S::rotatorEnabled, kNone, kAnyWholeNumber),
    row(19, "rotatorAddress", &S::rotatorAddress, kNone, textUpTo(kAddressBytes)),
    row(20, "radioAddress", &S::radioAddress, kNone, textUpTo(kAddressBytes)),
    row(21, "elementsUrl", &S::elementsUrl, kNone, textUpTo(kAddressBytes)),
    row(22, "orbitModel", &S::orbitModel, kNone, textUpTo(kNameBytes)),
    row(23, "favouriteSatellites", &S::favouriteSatellites, kNone, textUpTo(kNameListBytes)),
    row(24, "transmittersFile", &S::transmittersFile, kNone, textUpTo(kPathBytes)),
    row(25, "transmittersUrl", &S::transmittersUrl, kNone, textUpTo(kAddressBytes)),
    row(26, "receiveConverterMHz", &S::receiveConverterMHz, kNone, kFrequency),
    row(27, "transmitConverterMHz", &S::transmitConverterMHz, kNone, kFrequency),
    row(28, "radioCalibrationHz", &S::radioCalibrationHz, kNone, numberWithin({-100000, 100000})),
    row(29, "transmitRadioAddress", &S::transmitRadioAddress, kNone, textUpTo(kAddressBytes)),
    row(30, "aosTones", &S::aosTones, 1.0, numberWithin({0, 1})),
    row(31, "ut1MinusUtcS", &S::ut1MinusUtcS, kNone, numberWithin(kUt1MinusUtcRange)),
    row(32, "beamwidthDeg", &S::beamwidthDeg, 30.0, numberWithin(kBeamwidthRange), kBeamwidth),
    row(33, "azimuthSpeedDegS", &S::azimuthSpeedDegS, 6.0, numberWithin(kRotatorSpeedRange), kRotatorSpeed),
    row(34, "elevationSpeedDegS", &S::elevationSpeedDegS, 6.0, numberWithin(kRotatorSpeedRange), kRotatorSpeed),
};

// Evaluated at compile time: a row inserted without renumbering those after it stops the build.
constexpr bool positionsRunInOrder() {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (kRows[i].position != int(i) + 1) return false;
  }
  return true;
}
static_assert(positionsRunInOrder(), "the rows are in file order, numbered from 1");


// The comparison is made in double, and the limit is converted to the field's type only when it
// replaces the value.
template <typename Value>
void atLeast(Value& value, double lowest) {
  if (value < lowest) value = Value(lowest);
}

template <typename Value>
void atMost(Value& value, double highest) {
  if (value > highest) value = Value(highest);
}

// Returns a reference into `clamp`, so the clamp must outlive the result; the callers pass clamps
// from the static table.
const std::optional<SettingRange>& rangeOf(const StationSettings& s, const SettingClamp& clamp) {
  return hasRotatorAddress(s) && clamp.withRotatorLink ? clamp.withRotatorLink : clamp.range;
}

// The value is stored in its field's type first, so each step compares what
// the field will hold.
template <typename Value>
void storeClamped(StationSettings& s, Value StationSettings::*field, double typed) {
  const SettingClamp& clamp = settingRow(field).clamp;
  Value value = Value(typed);
  // The neighbouring limits must already hold their values. In a fresh record they are all 0, so a
  // minimum elevation of 10 typed before the maximum is stored as 0.
  if (clamp.notBelow) atLeast(value, s.*clamp.notBelow);
  if (clamp.notAbove) atMost(value, s.*clamp.notAbove);
  const std::optional<SettingRange>& range = rangeOf(s, clamp);
  if (range) {
    // The fixed range comes last, so it wins over a neighbour set under the wider link range: with
    // azimuthMaxDeg at 450 and the address since cleared, a minimum typed as 400 ends at 360.
    atMost(value, range->highest);
    atLeast(value, range->lowest);
  }
  // Scaling follows the range, which is in typed units: a meter scale of 150 is cut to 100 and
  // stored as 200.
  if (clamp.storedScale != 1) value = Value(double(value) * clamp.storedScale);
  // Only this field changes. Lowering a limit does not move a resting position stored earlier.
  s.*field = value;
}

}  // namespace

std::span<const SettingRow> settingsTable() { return kRows; }

const SettingRow& settingRow(const SettingField& field) {
  for (const SettingRow& row : kRows) {
    // Variants are equal only when both the member's type and the pointer match.
    if (row.field == field) return row;
  }
  throw std::logic_error("a field of the settings without a row");
}

void applyDefaultSettings(StationSettings& settings) {
  for (const SettingRow& row : kRows) {
    std::visit(
        [&](auto member) {
          using Value = std::remove_reference_t<decltype(settings.*member)>;
          // The field's type picks the branch at compile time. get_if gives null for a row without
          // a default, which leaves the field untouched.
          if constexpr (std::is_same_v<Value, std::string>) {
            if (const auto* text = std::get_if<std::string_view>(&row.defaultValue)) settings.*member = *text;
          } else {
            // Stored unscaled: the meter's default of 10 is the full span, which would be typed as
            // 5.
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

bool holdsAControlCharacter(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return true;
  }
  return false;
}

bool settingsTextFits(std::string_view text) {
  return text.find('"') == std::string_view::npos && !holdsAControlCharacter(text);
}

std::optional<SettingRange> validRange(const StationSettings& settings, const SettingRow& row) {
  return hasRotatorAddress(settings) && row.valid.withRotatorLink ? row.valid.withRotatorLink : row.valid.range;
}

bool settingUsable(const StationSettings& settings, const SettingRow& row) {
  return std::visit(
      [&](auto member) {
        const auto& value = settings.*member;
        using Value = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string>) {
          return value.size() <= row.valid.mostBytes && !holdsAControlCharacter(value);
        } else {
          const std::optional<SettingRange> range = validRange(settings, row);
          const double number = double(value);
          return std::isfinite(number) && (!range || (number >= range->lowest && number <= range->highest));
        }
      },
      row.field);
}

std::string rangeText(const SettingRange& range, std::string_view joint) {
  return generalText(range.lowest, 7) + std::string(joint) + generalText(range.highest, 7);
}

// The answer is in typed units: 1 to 100 for meterSpanKHz, though the field then holds 2 to 200.
std::optional<SettingRange> rangeInForce(const StationSettings& settings, float StationSettings::*field) {
  return rangeOf(settings, settingRow(field).clamp);
}

}  // namespace ky
