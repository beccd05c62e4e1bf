// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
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

// What the program can use of a value, read from the settings file or
// typed: a number within `range` (with a Hamlib rotator address set, within
// `withRotatorLink` where it is given); a text of at most `mostBytes` bytes
// without a control character. A number without a range may be any its
// type holds. The settings file, the F4 page and ky_pz-predict refuse what
// is outside, so no value the program would compute nonsense from (a
// station 1000 degrees north, a downlink of 1E+12 MHz) is ever taken or
// written.
struct SettingValidity {
  std::optional<SettingRange> range;
  std::optional<SettingRange> withRotatorLink;
  std::size_t mostBytes = 0;
};

// The longest texts a value takes, in bytes: a satellite's name (or the
// orbit model's), a file's path, a Hamlib or download address, and the list
// of the pass schedule's satellites.
inline constexpr std::size_t kNameBytes = 255;
inline constexpr std::size_t kPathBytes = 4096;
inline constexpr std::size_t kAddressBytes = 2048;
inline constexpr std::size_t kNameListBytes = 16384;

// One value of the settings: reading, writing, the defaults, the values
// the program can use and the pages' range steps all walk the table of
// these rows, so a new value is one row.
struct SettingRow {
  int position = 0;  // its place in the file, from 1
  std::string_view name;
  SettingField field;
  SettingDefault defaultValue;
  SettingValidity valid;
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

// The range the row's value must keep as the settings stand (the rotator's
// own with a rotator address, where the row gives one); none for a text
// or a number its type bounds alone.
std::optional<SettingRange> validRange(const StationSettings& settings, const SettingRow& row);

// Whether the program can use the row's value as the settings stand: a
// finite number within validRange, a text within the row's bytes without
// a control character.
bool settingUsable(const StationSettings& settings, const SettingRow& row);

// "-90...90": the range's ends in their shortest text, joined by `joint`.
std::string rangeText(const SettingRange& range, std::string_view joint = "...");

// Whether the text holds a control character (NUL, a line end, a tab, DEL).
bool holdsAControlCharacter(std::string_view text);

// Whether the settings file can hold the text as one of its strings: a
// double quote would end it early and a control character would break its
// line, so neither can be in it.
bool settingsTextFits(std::string_view text);

}  // namespace ky
