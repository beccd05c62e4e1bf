// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "passes/pass_step.h"
#include "station/station_settings.h"
#include "station/transmitter.h"
#include "tools/command_failure.h"

namespace ky {

enum class OutputFormat { Default, Text, Csv, Json };

// The element file name that stands for standard input.
inline constexpr char kStandardInputName[] = "-";

// What ky_pz-predict was asked for, after its options were read: the settings
// (from --settings or the defaults, with --elements, --satellite, --station,
// --downlink, --uplink and --model applied) and the common options.
struct PredictOptions {
  StationSettings settings;
  // The element file as messages and outputs name it: as given, "-" for
  // standard input (whose bytes the settings' element file then opens).
  std::string elementFileShown;
  long long startUnixSeconds = 0;  // --start, whole UTC seconds
  int startMillis = 0;             // and the milliseconds past them
  long long stepSeconds = 60;      // --step (ephemeris)
  long long count = -1;            // --count; -1: the command's own default
  double maxDays = kSearchSpanDays;  // --max-days (passes), the F6 screen's span
  bool exact = false;              // passes --exact
  OutputFormat format = OutputFormat::Default;  // --format; Default: the command's own
  std::vector<std::string> satellites;  // every --satellite, in order; empty: the settings'
  bool allSatellites = false;      // schedule --all
  double hours = 24;               // schedule --hours
  double minElevationDeg = 0;      // passes --exact and schedule --min-elevation
  unsigned threads = 1;            // --threads, else the processors the process may run on
  // The folder of the settings file, where the station's other files are
  // ("" for the current one, else a path ending in "/").
  std::string stationFolder;
  // --transmitter UUID and --passband-place HZ (from the downlink's low edge;
  // none: the passband's centre), for the rows of that transmitter's
  // satellite; the transmitter as the files give it, once found.
  std::string transmitterUuid;
  std::optional<double> passbandPlaceHz;
  std::optional<Transmitter> transmitter;
};

// The element file as the outputs name it (the settings' when no other name
// was set).
inline const std::string& shownElementFile(const PredictOptions& options) {
  return options.elementFileShown.empty() ? options.settings.elementFileName : options.elementFileShown;
}

// The command line of ky_pz-predict, read but not yet run.
struct CommandLine {
  enum class Action { Run, Help, Version, Refuse };
  Action action = Action::Refuse;
  std::string command;  // "ephemeris", "passes", "schedule" or "transmitters" when Run
  PredictOptions options;
  // Why, when Refuse: a plain message; a Usage status is a mistake in the
  // command line (not in a file it names), which the usage hint follows.
  std::optional<CommandFailure> refusal;
  std::string warning;  // a line for standard error that does not stop the run
};

// The refusal's line, "" when the command line was not refused.
std::string refusalText(const CommandLine& line);

// Reads the arguments after the program name; "--" ends the options. The
// settings come from the --settings file, then --elements, --satellite,
// --station, --downlink and --uplink override them. A --settings file that is
// missing, unreadable or damaged is refused; without --settings (and without
// --no-settings), ky_pz1.dat of the current folder is read, and the defaults
// are used when it is missing (silently) or damaged (with a warning); one
// that is there but cannot be read is refused (NoInput), since it may hold
// the station the operator means. The
// commands compute for a station, so one must come from a settings file that
// was read or from --station. Without --start the table starts at
// nowUnixSeconds.
CommandLine parsePredictCommandLine(const std::vector<std::string>& arguments, long long nowUnixSeconds);

// The settings a command runs with, by the rule above.
struct SettingsSource {
  // None when the settings are in place, else why the settings file was
  // refused: NoInput (missing, unreadable) or DataError (damaged).
  std::optional<CommandFailure> refusal;
  bool fromFile = false;  // a settings file was read (not the defaults)
  std::string warning;    // a damaged ky_pz1.dat: the defaults are used
  // The folder the station's other files are in: the settings file's ("" for
  // the current one, else a path ending in "/").
  std::string folder;
};
// Without a file name, ky_pz1.dat when it is there; `readNone` (--no-settings)
// takes the defaults. A relative element file name read from a settings
// file in another folder comes back as a path through that folder (the
// transmitter files are found through `folder`).
SettingsSource loadCommandSettings(const std::optional<std::string>& settingsFile, bool readNone,
                                   StationSettings& settings);

// The threads this process may run on (its CPU affinity), at least 1.
unsigned processorsToRunOn();

std::string predictUsage();

// "ky_pz-predict x.y.z", the version the project is built as.
std::string predictVersion();

}  // namespace ky
