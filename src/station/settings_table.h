// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "station/station_settings.h"

namespace ky {

// Where a value lives in the record. The alternative is its type in the
// settings file: a 32-bit float; a frequency in MHz kept in 64 bits and
// written to the hertz; a string, written between double quotes; a 16-bit
// signed integer; the port address, 0 to 65535.
using SettingField = std::variant<float StationSettings::*, double StationSettings::*,
                                  std::string StationSettings::*, std::int16_t StationSettings::*,
                                  std::uint16_t StationSettings::*>;

// A value's default when the file is missing or damaged: none (the field
// keeps what it holds), a number, or a text.
using SettingDefault = std::variant<std::monostate, double, std::string_view>;

struct SettingRange {
  double lowest = 0;
  double highest = 0;
};

// How a value typed on the F3 or F4 page is brought into range, step by step
// in this order: not below the field `notBelow`, not above the field
// `notAbove`, not above `range.highest`, not below `range.lowest`, then
// multiplied by `storedScale`. With a Hamlib rotator address set the rotator
// counts in its own degrees: `withRotatorLink` is the range then, where it is
// given. A row without steps stores the value as typed.
struct SettingClamp {
  float StationSettings::*notBelow = nullptr;
  float StationSettings::*notAbove = nullptr;
  std::optional<SettingRange> range;
  std::optional<SettingRange> withRotatorLink;
  double storedScale = 1;
};

// One value of the settings: reading, writing, the defaults and the pages'
// range steps all walk the table of these rows, so a new value is one row.
struct SettingRow {
  int position = 0;  // its place in the file, from 1
  std::string_view name;
  SettingField field;
  SettingDefault defaultValue;
  SettingClamp clamp;
};

// Values 1 to 18 are always written. The ones after them read as their
// defaults when the file ends before them. Values 19 to 23 are written, all
// five, when one of the values from 19 on differs from its default; each
// value from 24 on is written when it or a later one differs from its
// default. A station that uses none of them keeps the line that every older
// reader takes.
inline constexpr int kAlwaysWrittenSettings = 18;
inline constexpr int kWrittenTogetherSettings = 23;

// The rows in file order.
std::span<const SettingRow> settingsTable();

// The row of a field.
const SettingRow& settingRow(const SettingField& field);

// Sets every value that has a default to it and leaves the others as they are.
void applyDefaultSettings(StationSettings& settings);

// A fresh record with the defaults applied.
StationSettings defaultSettings();

// A value typed on the F3 or F4 page: stored in its field (a float field
// takes the nearest float), then brought into range by the row's steps.
void storeTypedSetting(StationSettings& settings, float StationSettings::*field, double typed);
void storeTypedSetting(StationSettings& settings, double StationSettings::*field, double typed);

// The range a value typed into the field is brought into as the settings
// stand: with a rotator address the rotator's own where the field's row
// gives one. None for a field without a range of its own (the resting
// position, held by the limits).
std::optional<SettingRange> rangeInForce(const StationSettings& settings, float StationSettings::*field);

// Whether the settings file can hold the text as one of its strings: a
// double quote would end it early and a control character would break its
// line, so neither can be in it.
bool settingsTextFits(std::string_view text);

}  // namespace ky
