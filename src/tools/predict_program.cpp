// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/predict_program.h"

#include <unistd.h>

#include <ostream>

#include "platform/error_text.h"
#include "tools/command_messages.h"
#include "tools/command_transmitter.h"
#include "tools/ephemeris_command.h"
#include "tools/exact_passes_command.h"
#include "tools/passes_command.h"
#include "tools/predict_options.h"
#include "tools/schedule_command.h"
#include "tools/standard_input_file.h"
#include "tools/transmitters_command.h"
#include "tools/update_elements_command.h"
#include "tools/update_transmitters_command.h"

namespace ky {

namespace {

// No element file is larger (the readers' own limit).
constexpr std::size_t kLargestElementInput = 64u << 20;

}  // namespace

// The two update commands are recognised from the raw arguments and return before the option
// parser sees them. Every other command line goes through parsePredictCommandLine, and the value
// returned here is the exit status of whichever branch ended the run.
int runPredictProgram(const std::vector<std::string>& arguments, long long nowUnixSeconds, std::ostream& out,
                      std::ostream& err) {
  if (isUpdateElementsCommand(arguments))
    return runUpdateElementsCommand(arguments, out, err, ::isatty(STDERR_FILENO) == 1);
  if (isUpdateTransmittersCommand(arguments))
    return runUpdateTransmittersCommand(arguments, out, err, ::isatty(STDERR_FILENO) == 1);
  CommandLine line = parsePredictCommandLine(arguments, nowUnixSeconds);
  // Help, Version and Refuse return inside the switch, so the code below it runs only for Run.
  switch (line.action) {
    case CommandLine::Action::Help:
      out << predictUsage();
      return endOfOutput(out, err);
    case CommandLine::Action::Version:
      out << predictVersion() << '\n';
      return endOfOutput(out, err);
    // The refusal is dereferenced without a test, so a command line with this action must carry
    // one.
    case CommandLine::Action::Refuse:
      // A mistake in the command line is one line too, with where to look.
      return failWith(err, line.refusal->status,
                      refusalText(line) + (line.refusal->status == ExitStatus::Usage ? "; see ky_pz-predict --help" : ""));
    case CommandLine::Action::Run:
      break;
  }
  if (!line.warning.empty()) sayWarning(err, line.warning);
  PredictOptions& options = line.options;
  // This has to come before anything opens the element file, because the commands read
  // settings.elementFileName. elementFileShown is left alone, so messages can go on naming the
  // input as the user gave it.
  if (options.settings.elementFileName == kStandardInputName) {
    const Result<std::string> input = standardInputAsFile(kLargestElementInput);
    if (!input) return failWith(err, ExitStatus::NoInput, plainFailureText(*input.failure));
    options.settings.elementFileName = *input.value;
  }
  // A value here is an exit status that ends the run; an empty optional lets the command start.
  if (const std::optional<int> refused = findCommandTransmitter(options, err)) return *refused;
  if (line.command == "schedule") return runScheduleCommand(options, out, err);
  if (line.command == "transmitters") return runTransmittersCommand(options, out, err);
  // The exact variant is tested first, since the plain test below would match it too. Any command
  // not named in these tests falls through to the ephemeris.
  if (line.command == "passes" && options.exact) return runExactPassesCommand(options, out, err);
  if (line.command == "passes") return runPassesCommand(options, out, err);
  return runEphemerisCommand(options, out, err);
}

}  // namespace ky
