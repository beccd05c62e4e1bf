// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/update_transmitters_command.h"

#include <ostream>

#include "station/transmitter_catalogue.h"
#include "station/transmitter_update.h"
#include "tools/command_messages.h"
#include "tools/predict_options.h"
#include "tools/update_command.h"

namespace ky {
namespace {

// Runs the command that fetches the transmitter data and puts it in place of the local file.
// Options are read first, then the settings, which fill in the address and the file the options
// leave out. The download reports to a progress line on `err`, which is taken away before a
// failure or summary is printed.
constexpr char kCommand[] = "update-transmitters";

}  // namespace

bool isUpdateTransmittersCommand(const std::vector<std::string>& arguments) {
  return isCommandWord(arguments, kCommand);
}

int runUpdateTransmittersCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                                 bool showProgress, const DownloadLimits& limits) {
  int status = 0;
  const std::optional<UpdateOptions> given =
      readUpdateOptions(arguments, {kCommand, "--transmitters", false}, err, status);
  if (!given) return status;

  StationSettings settings;
  const SettingsSource source = loadCommandSettings(given->settingsFile, given->noSettings, settings);
  if (source.refusal) return failWith(err, *source.refusal);
  if (!source.warning.empty()) sayWarning(err, source.warning);
  const std::string url = given->url ? *given->url : transmittersUrlOf(settings);
  // A file named on the command line is used as given; otherwise its place depends on the settings
  // and their folder.
  const std::string file = given->file ? *given->file : transmitterFilesOf(settings, source.folder).database;
  DownloadLimits bounded = limits;
  // The options' time limit replaces the caller's even when --time-limit was not given, as it then
  // holds the default of 300.
  bounded.timeLimitS = given->timeLimitS;

  TerminalProgress progress(err, showProgress && !given->quiet);
  const FileUpdate update = updateTransmitterFile(url, file, bounded, progress.callback());
  progress.end();

  if (const std::optional<int> failed = reportUpdateFailure(err, update, file, url)) return *failed;
  // Failures have returned by now, so the outcome is either updated or unchanged.
  const bool updated = update.outcome == FileUpdate::Outcome::Updated;
  if (!given->quiet)
    out << file << (updated ? " updated: " : " unchanged: ") << transmitterUpdateSummary(update) << '\n';
  else if (isJournal(err))
    sayInfo(err, file + (updated ? " updated: " + groupedCount(update.count) + " transmitters" : " unchanged"));
  return endOfOutput(out, err);
}

}  // namespace ky
