// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/predict_program.h"

#include <unistd.h>

#include <ostream>

#include "tools/command_messages.h"
#include "tools/ephemeris_command.h"
#include "tools/exact_passes_command.h"
#include "tools/passes_command.h"
#include "tools/predict_options.h"
#include "tools/schedule_command.h"
#include "tools/update_elements_command.h"

namespace ky {

int runPredictProgram(const std::vector<std::string>& arguments, long long nowUnixSeconds, std::ostream& out,
                      std::ostream& err) {
  if (isUpdateElementsCommand(arguments))
    return runUpdateElementsCommand(arguments, out, err, ::isatty(STDERR_FILENO) == 1);
  const CommandLine line = parsePredictCommandLine(arguments, nowUnixSeconds);
  switch (line.action) {
    case CommandLine::Action::Help:
      out << predictUsage();
      return endOfOutput(out, err);
    case CommandLine::Action::Version:
      out << predictVersion() << '\n';
      return endOfOutput(out, err);
    case CommandLine::Action::Refuse:
      // A mistake in the command line is one line too, with where to look.
      err << kMessagePrefix << line.error << (line.errorWithUsage ? "; see ky_pz-predict --help" : "") << '\n';
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  if (!line.warning.empty()) err << kMessagePrefix << line.warning << '\n';
  if (line.command == "schedule") return runScheduleCommand(line.options, out, err);
  if (line.command == "passes" && line.options.exact) return runExactPassesCommand(line.options, out, err);
  if (line.command == "passes") return runPassesCommand(line.options, out, err);
  return runEphemerisCommand(line.options, out, err);
}

}  // namespace ky
