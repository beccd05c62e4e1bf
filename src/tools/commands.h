#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "station/station_settings.h"

namespace ky {

// What ky_pz-predict was asked for, after its options were read: the settings
// (from --settings or the defaults, with --elements, --satellite, --station,
// --downlink and --uplink applied) and the common options.
struct PredictOptions {
  StationSettings settings;
  long long startUnixSeconds = 0;  // --start, whole UTC seconds
  long long stepSeconds = 60;      // --step (ephemeris)
  long long count = -1;            // --count; -1: the command's own default
  double maxDays = 10;             // --max-days (passes)
};

// Each command writes its table or report to `out` and its errors to `err`
// and returns the process exit status.
int runEphemerisCommand(const PredictOptions& options, std::ostream& out, std::ostream& err);
int runPassesCommand(const PredictOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ky
