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

std::string predictUsage();

}  // namespace ky
