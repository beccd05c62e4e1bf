// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "passes/pass_step.h"
#include "station/station_settings.h"

namespace ky {

enum class OutputFormat { Default, Text, Csv, Json };

// What ky_pz-predict was asked for, after its options were read: the settings
// (from --settings or the defaults, with --elements, --satellite, --station,
// --downlink, --uplink and --model applied) and the common options.
struct PredictOptions {
  StationSettings settings;
  long long startUnixSeconds = 0;  // --start, whole UTC seconds
  int startMillis = 0;             // and the milliseconds past them
  long long stepSeconds = 60;      // --step (ephemeris)
  long long count = -1;            // --count; -1: the command's own default
  double maxDays = kSearchSpanDays;  // --max-days (passes), the F6 screen's span
  bool exact = false;              // passes --exact
  OutputFormat format = OutputFormat::Default;  // --format; Default: the command's own
  std::vector<std::string> satellites;  // schedule: every --satellite, in order
  bool allSatellites = false;      // schedule --all
  double hours = 24;               // schedule --hours
  double minElevationDeg = 0;      // passes --exact and schedule --min-elevation
};

// The command line of ky_pz-predict, read but not yet run.
struct CommandLine {
  enum class Action { Run, Help, Version, Refuse };
  Action action = Action::Refuse;
  std::string command;  // "ephemeris", "passes" or "schedule" when Run
  PredictOptions options;
  std::string error;  // a plain message when Refuse
  bool errorWithUsage = true;  // a mistake in the command line, not in a file it names
  std::string warning;  // a line for standard error that does not stop the run
};

// Reads the arguments after the program name. The settings come from the
// --settings file, then --elements, --satellite, --station, --downlink and
// --uplink override them. A --settings file that is missing or damaged is
// refused; without --settings, ky_pz1.dat of the current folder is read, and
// the defaults are used when it is missing (silently) or damaged (with a
// warning). Without --start the table starts at nowUnixSeconds.
CommandLine parsePredictCommandLine(const std::vector<std::string>& arguments, long long nowUnixSeconds);

// The settings a command runs with, by the rule above: "" when they are in
// `settings`, else why the --settings file was refused. A damaged ky_pz1.dat
// sets `warning`. A relative element file name read from a settings file in
// another folder comes back as a path through that folder.
std::string loadCommandSettings(const std::optional<std::string>& settingsFile, StationSettings& settings,
                                std::string& warning);

std::string predictUsage();

// "ky_pz-predict x.y.z", the version the project is built as.
std::string predictVersion();

}  // namespace ky
