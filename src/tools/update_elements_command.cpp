// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/update_elements_command.h"

#include <ostream>

#include "station/element_reader.h"
#include "station/element_update.h"
#include "tools/command_messages.h"
#include "tools/predict_options.h"
#include "tools/update_command.h"

namespace ky {
namespace {

constexpr char kCommand[] = "update-elements";

}  // namespace

bool isUpdateElementsCommand(const std::vector<std::string>& arguments) { return isCommandWord(arguments, kCommand); }

int runUpdateElementsCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                             bool showProgress, const DownloadLimits& limits) {
  int status = 0;
  const std::optional<UpdateOptions> given = readUpdateOptions(arguments, {kCommand, "--elements", true}, err, status);
  if (!given) return status;

  StationSettings settings;
  const SettingsSource source = loadCommandSettings(given->settingsFile, given->noSettings, settings);
  if (source.refusal) return failWith(err, *source.refusal);
  if (!source.warning.empty()) sayWarning(err, source.warning);
  ElementUpdateRequest request;
  request.url = given->url ? *given->url
                           : settings.elementsUrl.empty() ? std::string(kDefaultElementsUrl) : settings.elementsUrl;
  request.elementFile = given->file ? *given->file : settings.elementFileName;
  request.satelliteName = settings.satelliteName;
  request.keepMissing = given->keepMissing;
  request.limits = limits;
  request.limits.timeLimitS = given->timeLimitS;

  TerminalProgress progress(err, showProgress && !given->quiet);
  const ElementUpdate update = updateElementFile(request, progress.callback());
  progress.end();

  const std::string& file = request.elementFile;
  const FileUpdate done{update.outcome, update.fault,     update.failure,
                        update.setCount, update.keptCount, update.warnings};
  if (const std::optional<int> failed = reportUpdateFailure(err, done, file, request.url)) return *failed;
  const bool updated = update.outcome == ElementUpdate::Outcome::Updated;
  // Only a satellite that a settings file names is the operator's: the
  // defaults' AO-40 is nobody's.
  if (!given->quiet)
    out << file << (updated ? " updated: " : " unchanged: ")
        << updateSummary(update, source.fromFile ? request.satelliteName : std::string()) << '\n';
  else if (isJournal(err))
    // A timer's run leaves one line in the journal that says it ran; cron,
    // which mails whatever is printed, gets nothing.
    sayInfo(err, file + (updated ? " updated: " + groupedCount(update.setCount) + " sets" : " unchanged"));
  // Tracking would find no set: worth a line even from cron, when it is a
  // satellite the operator chose (not the defaults' AO-40).
  if (source.fromFile && !update.satelliteFound && !isSunName(request.satelliteName))
    sayWarning(err, "warning: " + request.satelliteName + " is not in " + file);
  return endOfOutput(out, err);
}

}  // namespace ky
