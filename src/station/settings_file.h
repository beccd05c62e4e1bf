#pragma once
#include <string>

#include "station/settings_number.h"
#include "station/station_settings.h"

namespace ky {

// The settings file: one line of the 18 settings in record order, separated
// by commas, strings in double quotes, ended by CR LF; then, only when one of
// them is set, the rotator address, the radio address and the element-file
// address as values 19 to 21.
inline constexpr char kSettingsFileName[] = "ky_pz1.dat";

enum class SettingsRead {
  Good,
  Missing,  // there is no such file
  Damaged,  // the file is there but could not be read or a value is damaged
};

// Reads the 18 values in record order into `settings`, field by field, so a
// file that breaks off leaves the fields read before the break set. A value
// ends at a comma or a line end (CR LF or LF alone), so one line and one value
// per line read the same. Damaged when the file cannot be read (also a folder,
// a pipe or a device, which are not waited on), ends before the 18th value, or
// a value is damaged (a number that does not read as a decimal number or does
// not fit its field). Values 19 to 21 may be missing; each one missing reads
// as empty.
SettingsRead readSettingsFile(StationSettings& settings, const std::string& path = kSettingsFileName);

// readSettingsFile(...) == Good.
bool readSettings(StationSettings& settings, const std::string& path = kSettingsFileName);

// Sets the seven fields that have a default and leaves the other eleven.
void applyDefaultSettings(StationSettings& settings);

// The file's one line, without its CR LF.
std::string settingsLine(const StationSettings& settings);

struct SettingsWritten {
  std::string failure;      // "" on success, else a plain reason naming `path`
  std::string keptAs;       // where the old file was kept, when it was
  std::string keepFailure;  // "<path>.bad: <why>" when it could not be kept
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
// new settings from being saved (`keepFailure` says why).
SettingsWritten replaceSettingsFile(const StationSettings& settings, const std::string& path, bool keepOld);

// replaceSettingsFile without keeping the old file; returns its failure.
std::string writeSettings(const StationSettings& settings, const std::string& path = kSettingsFileName);

}  // namespace ky
