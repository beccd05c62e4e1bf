// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/update_elements_command.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>

#include "platform/error_text.h"
#include "station/element_reader.h"
#include "station/element_update.h"
#include "tools/command_messages.h"
#include "tools/predict_options.h"

namespace ky {
namespace {

constexpr char kCommand[] = "update-elements";
constexpr int kFailed = 2, kTryLater = 3;
// The whole update from cron or the timer ends after this long, whatever it
// waits for, and the lock with it; the next run tries again.
constexpr long kDefaultTimeLimitS = 300;
constexpr long kLongestTimeLimitS = 24L * 3600;

int fail(std::ostream& err, const std::string& message, int status = kFailed) {
  err << kMessagePrefix << message << '\n';
  return status;
}

bool isFlag(const std::string& word) { return word == "--quiet" || word == "--keep-missing"; }

}  // namespace

bool isUpdateElementsCommand(const std::vector<std::string>& arguments) {
  for (const std::string& word : arguments)
    if (word == "--help" || word == "-h") return false;  // the usage, as for every command
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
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
  bool commandSeen = false, quiet = false, keepMissing = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    if (name.rfind("--", 0) != 0) {
      if (name != kCommand || commandSeen) return fail(err, "update-elements takes no other command: " + name);
      commandSeen = true;
      continue;
    }
    if (isFlag(name)) {
      (name == "--quiet" ? quiet : keepMissing) = true;
      continue;
    }
    std::optional<std::string> value;
    if (const std::size_t equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    if (name != "--url" && name != "--elements" && name != "--settings" && name != "--time-limit")
      return fail(err, "unknown option for update-elements: " + name);
    if (!value) {
      if (i + 1 >= arguments.size()) return fail(err, name + " needs a value");
      value = arguments[++i];
    }
    if (value->empty()) return fail(err, name + " needs a value");
    if (name == "--url") url = *value;
    else if (name == "--elements") elements = *value;
    else if (name == "--settings") settingsFile = *value;
    else if (const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), timeLimitS);
             error != std::errc{} || end != value->data() + value->size() || timeLimitS < 1 ||
             timeLimitS > kLongestTimeLimitS)
      return fail(err, "--time-limit takes whole seconds from 1 to " + std::to_string(kLongestTimeLimitS) + ": " +
                           *value);
  }

  StationSettings settings;
  std::string warning;
  if (const std::string refusal = loadCommandSettings(settingsFile, settings, warning); !refusal.empty())
    return fail(err, refusal);
  if (!warning.empty()) err << kMessagePrefix << warning << '\n';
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
  for (const Failure& late : update.warnings) err << kMessagePrefix << "warning: " << plainFailureText(late) << '\n';
  switch (update.outcome) {
    case ElementUpdate::Outcome::Failed:
      return fail(err, file + " not updated: " + plainFailureText(*update.failure));
    case ElementUpdate::Outcome::TryLater:
      return fail(err, file + " not updated: " + plainFailureText(*update.failure), kTryLater);
    case ElementUpdate::Outcome::Updated:
    case ElementUpdate::Outcome::Unchanged:
      break;
  }
  if (!quiet) {
    const bool updated = update.outcome == ElementUpdate::Outcome::Updated;
    out << file << (updated ? " updated: " : " unchanged: ") << updateSummary(update, request.satelliteName) << '\n';
  }
  // Tracking would find no set: worth a line even from cron.
  if (!update.satelliteFound && !isSunName(request.satelliteName))
    err << kMessagePrefix << "warning: " << request.satelliteName << " is not in " << file << '\n';
  return endOfOutput(out, err);
}

}  // namespace ky
