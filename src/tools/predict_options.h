#pragma once
#include <string>
#include <vector>

#include "tools/commands.h"

namespace ky {

// The command line of ky_pz-predict, read but not yet run.
struct CommandLine {
  enum class Action { Run, Help, Refuse };
  Action action = Action::Refuse;
  std::string command;  // "ephemeris" or "passes" when Run
  PredictOptions options;
  std::string error;  // a plain message when Refuse
};

// Reads the arguments after the program name. The settings come from the
// --settings file (default ky_pz1.dat; the defaults when it cannot be read),
// then --elements, --satellite, --station, --downlink and --uplink override
// them. Without --start the table starts at nowUnixSeconds.
CommandLine parsePredictCommandLine(const std::vector<std::string>& arguments, long long nowUnixSeconds);

std::string predictUsage();

}  // namespace ky
