// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "format/settings_number.h"
#include "result/result.h"
#include "station/settings_table.h"
#include "station/station_settings.h"

namespace ky {

// The settings file: one line of the values of station/settings_table.h in
// their order, separated by commas, strings in double quotes, ended by CR LF;
// values 19 to 23 only when one of them is set.
inline constexpr char kSettingsFileName[] = "ky_pz1.dat";

// The most the reader takes of a file. A line of the settings is a few
// hundred bytes; one with every text at its longest is under 32 KiB.
inline constexpr std::size_t kSettingsReadBytes = 65536;

enum class SettingsRead {
  Good,
  Missing,     // there is no such file
  Unreadable,  // something is there but could not be read: no permission, an
               // I/O error, a folder, a pipe or a device in its place
  Damaged,     // the file was read and a value in it is damaged
};

// Reads the values in record order into `settings`. Success, or why not: a
// missing file (or folder on the way) fails with errorNumber ENOENT; one
// that is there but cannot be read with the system's errorNumber, or as
// "not a regular file"; any other failure means a damaged file.
//
// A value ends at a comma or a line end (CR LF, LF or CR alone). The file
// is either the writer's one line, of which only the first line is read
// (what follows it is no part of the settings), or one value per line (the
// first line holding one value), read to the last value; a UTF-8
// byte-order mark before the first is skipped. At most kSettingsReadBytes
// are read: a first line, or a file of one value per line, that is longer
// is damaged, and a file of any length costs no more than that.
//
// Unreadable: a file that cannot be opened or read, and a folder, a pipe or
// a device (which are not waited on); nothing of it is taken.
//
// Damaged: a file that ends before the 18th value, has more values
// than the table's, a control character (NUL and the like) or a quoted
// string without its closing quote, or a value the program cannot use: a
// number that does not read as a decimal number, does not fit its field or
// is outside its range, a text longer than its field takes (see
// SettingValidity in station/settings_table.h). Values from 19 on may be
// missing; each one missing reads as its default.
//
// On damage the fields before the first damaged value keep what was read,
// and those from it on are left as they were (or their defaults, from value
// 19 on, when the file reaches that far). A line with more values than the
// table's was not written by this program: of it only values 1 to 18 are
// kept, the later ones take their defaults. Then every field that holds a
// value the program cannot use, kept from the file or held before, is set
// to its start value (0, or empty), so that applyDefaultSettings leaves a
// record whose every value can be used and written.
Status loadSettings(StationSettings& settings, const std::string& path = kSettingsFileName);

// The outcome a load's status stands for.
SettingsRead settingsReadOf(const Status& loaded);

// settingsReadOf(loadSettings(...)).
SettingsRead readSettingsFile(StationSettings& settings, const std::string& path = kSettingsFileName);

// readSettingsFile(...) == Good.
bool readSettings(StationSettings& settings, const std::string& path = kSettingsFileName);

// Why a load failed, in words that follow the file's name: "no such file or
// directory", "not a regular file", "value 3 (heightM) is 1E+09, outside
// -500...100000".
std::string settingsFailureReason(const Failure& failure);

// The settings as the file can hold them: each value the program cannot
// use (a number that is not finite or is outside its range, a text too long
// or with a control character) and each string with a double quote is
// replaced by its value in `lastGood` (what the file last held) when that
// one can be written, else by its default (0 or empty for a value without
// one), and `notices` says so, one line per value.
struct WritableSettings {
  StationSettings values;
  std::vector<std::string> notices;  // "downlinkMHz is not a number the file can hold; kept 435.3"
};
WritableSettings writableSettings(const StationSettings& settings, const StationSettings& lastGood);

// The file's one line for `settings` as writableSettings(settings,
// defaultSettings()) gives them, without its CR LF.
std::string settingsLine(const StationSettings& settings);

struct SettingsWritten {
  Status written;                      // why the file could not be written; it names the path
  std::string keptAs;                  // where the old file was kept, when it was
  std::vector<std::string> notices;    // the values not written (see writableSettings)
  StationSettings saved;               // what the file holds now, on success
  std::optional<Failure> keepFailure;  // the ".bad" copy that could not be kept, and why
  std::vector<Failure> warnings;       // written, but its time not set or its folder not flushed
};

// Replaces the file with the line and CR LF, as replaceFile does: the line
// goes to a new file of a unique name beside it, is flushed to disk and then
// renamed over the old file, so a failure (no permission, disk full, the name
// is a folder) leaves the old file as it was, and a device or a pipe in its
// place is never replaced ("not a regular file"). A symbolic link is written
// through: the new file replaces the link's target, and it keeps the old
// file's permission bits and owner. With `keepOld`, an old regular file is
// kept as its name + ".bad" (replacing an older one), so settings the reader
// could not take are not lost; a copy that cannot be kept does not stop the
// new settings from being saved (`keepFailure` says why). A value the file
// cannot hold is written as it was in `lastGood` (see writableSettings).
SettingsWritten replaceSettingsFile(const StationSettings& settings, const std::string& path, bool keepOld,
                                    const StationSettings& lastGood = defaultSettings());

// replaceSettingsFile without keeping the old file, the defaults as the last
// good values.
Status writeSettings(const StationSettings& settings, const std::string& path = kSettingsFileName);

}  // namespace ky
