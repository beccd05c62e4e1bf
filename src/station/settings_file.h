// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "format/settings_number.h"
#include "station/settings_table.h"
#include "station/station_settings.h"

namespace ky {

// The settings file: one line of the values of station/settings_table.h in
// their order, separated by commas, strings in double quotes, ended by CR LF;
// values 19 to 23 only when one of them is set.
inline constexpr char kSettingsFileName[] = "ky_pz1.dat";

enum class SettingsRead {
  Good,
  Missing,  // there is no such file
  Damaged,  // the file is there but could not be read or a value is damaged
};

// Reads the values in record order into `settings`, field by field, so a
// file that breaks off leaves the fields read before the break set. A value
// ends at a comma or a line end (CR LF or LF alone), so one line and one value
// per line read the same; a UTF-8 byte-order mark before the first is
// skipped. Damaged when the file cannot be read (also a folder, a pipe or a
// device, which are not waited on), ends before the 18th value, or a value is
// damaged (a number that does not read as a decimal number or does not fit
// its field; a frequency must fit a 32-bit float as well). Values 19 to 23
// may be missing; each one missing reads as empty.
SettingsRead readSettingsFile(StationSettings& settings, const std::string& path = kSettingsFileName);

// readSettingsFile(...) == Good.
bool readSettings(StationSettings& settings, const std::string& path = kSettingsFileName);

// The settings as the file can hold them: each number that is not finite
// (or a frequency too large for a 32-bit float) and each string with a double
// quote or a control character is replaced by its value in `lastGood` (what
// the file last held) when that one fits, else by its default (0 or empty for
// a value without one), and `notices` says so, one line per value.
struct WritableSettings {
  StationSettings values;
  std::vector<std::string> notices;  // "downlinkMHz is not a number the file can hold; kept 435.3"
};
WritableSettings writableSettings(const StationSettings& settings, const StationSettings& lastGood);

// The file's one line for `settings` as writableSettings(settings,
// defaultSettings()) gives them, without its CR LF.
std::string settingsLine(const StationSettings& settings);

struct SettingsWritten {
  std::string failure;  // "" on success, else a plain reason naming `path`
  std::string keptAs;   // where the old file was kept, when it was
  std::vector<std::string> notices;  // the values not written (see writableSettings)
  StationSettings saved;             // what the file holds now, on success
  std::string keepFailure;           // "<path>.bad: <why>" when it could not be kept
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
// good values; returns its failure.
std::string writeSettings(const StationSettings& settings, const std::string& path = kSettingsFileName);

}  // namespace ky
