// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/update_elements_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <optional>
#include <ostream>

#include "platform/error_text.h"
#include "platform/error_text.h"
#include "station/element_reader.h"
#include "station/element_update.h"
#include "tools/command_messages.h"
#include "tools/predict_options.h"

namespace ky {
namespace {

constexpr char kCommand[] = "update-elements";
// The whole update from cron or the timer ends after this long, whatever it
// waits for, and the lock with it; the next run tries again.
constexpr long kDefaultTimeLimitS = 300;
constexpr long kLongestTimeLimitS = 24L * 3600;

int usageMistake(std::ostream& err, const std::string& message) {
  return failWith(err, ExitStatus::Usage, message + "; see ky_pz-predict --help");
}

bool isFlag(const std::string& word) {
  return word == "--quiet" || word == "--keep-missing" || word == "--no-settings";
}

// The folder that holds `file`, as an absolute path, for the messages that
// must say where a run that failed was working (the journal of a timer that
// ran in the user's data folder, say).
std::string folderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
  if (!folder.empty() && folder[0] == '/') return folder;
  char here[PATH_MAX];
  if (!::getcwd(here, sizeof here)) return folder;
  if (folder == ".") return here;
  return std::string(here) + "/" + folder;
}

std::string fileName(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

// The status of a failure not worth trying again: a file or folder here
// that cannot be written (no right, a read-only or full disk), an I/O
// error, else bad content, an address at fault or a refused file.
ExitStatus statusOfFailure(const Failure& failure) {
  switch (failure.errorNumber) {
    case EIO: return ExitStatus::IoError;
    case EACCES: case EPERM: case EROFS: case ENOSPC: case EDQUOT: return ExitStatus::CannotCreate;
    default: return ExitStatus::DataError;
  }
}

}  // namespace

bool isUpdateElementsCommand(const std::vector<std::string>& arguments) {
  for (const std::string& word : arguments) {
    if (word == "--") break;
    if (word == "--help" || word == "-h") return false;  // the usage, as for every command
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word == "--") return i + 1 < arguments.size() && arguments[i + 1] == kCommand;
    if (word.rfind("--", 0) != 0) return word == kCommand;
    // Every other option takes a value, in the next word unless after "=".
    if (!isFlag(word) && word.find('=') == std::string::npos) ++i;
  }
  return false;
}

int runUpdateElementsCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                             bool showProgress, const DownloadLimits& limits) {
  std::optional<std::string> settingsFile, url, elements;
  long timeLimitS = kDefaultTimeLimitS;
  bool commandSeen = false, quiet = false, keepMissing = false, noSettings = false, optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    if (!optionsEnded && name == "--") {
      optionsEnded = true;
      continue;
    }
    if (optionsEnded || name.rfind("--", 0) != 0) {
      if (name != kCommand || commandSeen) return usageMistake(err, "update-elements takes no other command: " + name);
      commandSeen = true;
      continue;
    }
    if (isFlag(name)) {
      (name == "--quiet" ? quiet : name == "--keep-missing" ? keepMissing : noSettings) = true;
      continue;
    }
    std::optional<std::string> value;
    if (const std::size_t equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    if (name != "--url" && name != "--elements" && name != "--settings" && name != "--time-limit")
      return usageMistake(err, "unknown option for update-elements: " + name);
    if (!value) {
      if (i + 1 >= arguments.size()) return usageMistake(err, name + " needs a value");
      value = arguments[++i];
    }
    if (value->empty()) return usageMistake(err, name + " needs a value");
    if (name == "--url") url = *value;
    else if (name == "--elements") elements = *value;
    else if (name == "--settings") settingsFile = *value;
    else if (const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), timeLimitS);
             error != std::errc{} || end != value->data() + value->size() || timeLimitS < 1 ||
             timeLimitS > kLongestTimeLimitS)
      return usageMistake(err, "--time-limit takes whole seconds from 1 to " + std::to_string(kLongestTimeLimitS) +
                                   ": " + *value);
  }
  if (noSettings && settingsFile) return usageMistake(err, "--settings or --no-settings, not both");
  if (elements == std::string(kStandardInputName))
    return usageMistake(err, "update-elements puts the file in place: --elements names a file, not -");

  StationSettings settings;
  const SettingsSource source = loadCommandSettings(settingsFile, noSettings, settings);
  if (!source.refusal.empty()) return failWith(err, source.status, source.refusal);
  if (!source.warning.empty()) sayWarning(err, source.warning);
  ElementUpdateRequest request;
  request.url = url ? *url : settings.elementsUrl.empty() ? std::string(kDefaultElementsUrl) : settings.elementsUrl;
  request.elementFile = elements ? *elements : settings.elementFileName;
  request.satelliteName = settings.satelliteName;
  request.keepMissing = keepMissing;
  request.limits = limits;
  request.limits.timeLimitS = timeLimitS;

  // One line on the terminal, rewritten as the bytes come in.
  std::size_t shownWidth = 0;
  std::string shown;
  const auto progress = [&](const DownloadProgress& p) {
    if (!showProgress || quiet) return true;
    const std::string text = downloadProgressText(p);
    if (text == shown) return true;
    err << '\r' << text << std::string(shownWidth > text.size() ? shownWidth - text.size() : 0, ' ') << std::flush;
    shown = text;
    shownWidth = std::max(shownWidth, text.size());
    return true;
  };
  const ElementUpdate update = updateElementFile(request, progress);
  if (shownWidth > 0) err << '\r' << std::string(shownWidth, ' ') << '\r' << std::flush;

  const std::string& file = request.elementFile;
  const std::string where = fileName(file) + " in " + folderOf(file) + " not updated from " + request.url + ": ";
  for (const Failure& late : update.warnings) sayWarning(err, "warning: " + plainFailureText(late));
  switch (update.outcome) {
    case ElementUpdate::Outcome::Failed:
      return failWith(err, statusOfFailure(*update.failure), where + plainFailureText(*update.failure));
    case ElementUpdate::Outcome::TryLater:
      return failWith(err, ExitStatus::TryLater, where + plainFailureText(*update.failure));
    case ElementUpdate::Outcome::Updated:
    case ElementUpdate::Outcome::Unchanged:
      break;
  }
  const bool updated = update.outcome == ElementUpdate::Outcome::Updated;
  if (!quiet)
    out << file << (updated ? " updated: " : " unchanged: ") << updateSummary(update, request.satelliteName) << '\n';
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
