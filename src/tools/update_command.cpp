// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/update_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <ostream>

#include "platform/error_text.h"
#include "station/address_shown.h"
#include "station/element_update.h"
#include "tools/command_messages.h"
#include "tools/predict_options.h"

namespace ky {
namespace {

// Holds what the commands that update a file share: finding the command word, reading the options,
// drawing the progress line and turning a failed update into a message and an exit status.
// isCommandWord looks at the raw arguments; readUpdateOptions then either returns options or has
// already printed the mistake and set the status. After the download the progress line must be
// ended before reportUpdateFailure writes to the same stream. This bound for --time-limit is 86400
// seconds.
constexpr long kLongestTimeLimitS = 24L * 3600;

// Both isCommandWord and readUpdateOptions rely on this list: an option missing here is taken to
// need a value, and the search for the command word would skip the word after it.
bool isFlag(const std::string& word) {
  return word == "--quiet" || word == "--keep-missing" || word == "--no-settings";
}

// The folder that holds `file`, as an absolute path, for the messages that
// must say where a run that failed was working (the journal of a timer that
// ran in the user's data folder, say).
std::string folderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  // "elements.txt" gives ".", "/elements.txt" gives "/" and "data/elements.txt" gives "data". The
  // slash at position 0 needs its own case, as the text before it is empty.
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
  if (!folder.empty() && folder[0] == '/') return folder;
  char here[PATH_MAX];
  // Without a working folder the relative name is returned, so the message is still printed, only
  // less exact.
  if (!::getcwd(here, sizeof here)) return folder;
  if (folder == ".") return here;
  return std::string(here) + "/" + folder;
}

std::string fileName(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

// The status of a failure not worth trying again: an I/O error; a source
// that could not be read (an input missing); the file, its lock or its
// folder that cannot be made or written here; else bad content, an address
// at fault or a refused file.
ExitStatus statusOfFailure(const FileUpdate& update) {
  // Looked at before the fault, so an I/O error gives IoError whether the source or the target was
  // involved.
  if (update.failure && update.failure->errorNumber == EIO) return ExitStatus::IoError;
  switch (update.fault) {
    case FileUpdate::Fault::SourceUnreadable: return ExitStatus::NoInput;
    case FileUpdate::Fault::TargetUnwritable: return ExitStatus::CannotCreate;
    case FileUpdate::Fault::Refused: break;
  }
  return ExitStatus::DataError;
}

}  // namespace

bool isCommandWord(const std::vector<std::string>& arguments, std::string_view command) {
  for (const std::string& word : arguments) {
    // What follows "--" is no option, so a --help there does not ask for the usage.
    if (word == "--") break;
    if (word == "--help" || word == "-h") return false;  // the usage, as for every command
  }
  // In "--url X update-elements" the option skips X and the third word is compared; in "--url=X
  // update-elements" nothing is skipped and the second is. The first word that is no option
  // decides, whatever comes later.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word == "--") return i + 1 < arguments.size() && arguments[i + 1] == command;
    if (word.rfind("--", 0) != 0) return word == command;
    // Every other option takes a value, in the next word unless after "=".
    if (!isFlag(word) && word.find('=') == std::string::npos) ++i;
  }
  return false;
}

std::optional<UpdateOptions> readUpdateOptions(const std::vector<std::string>& arguments, const UpdateCommandForm& form,
                                               std::ostream& err, int& status) {
  const std::string command(form.command);
  // Returns nullopt so that a caller can print the mistake, set `status` and leave in one
  // statement.
  const auto usageMistake = [&](const std::string& message) {
    status = failWith(err, ExitStatus::Usage, message + "; see ky_pz-predict --help");
    return std::nullopt;
  };
  UpdateOptions options;
  bool commandSeen = false, optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    if (!optionsEnded && name == "--") {
      optionsEnded = true;
      continue;
    }
    // The command word may stand before, between or after the options, but only once.
    if (optionsEnded || name.rfind("--", 0) != 0) {
      if (name != command || commandSeen) return usageMistake(command + " takes no other command: " += name);
      commandSeen = true;
      continue;
    }
    // Where --keep-missing is not taken it falls through to the check of names below and is
    // refused as unknown.
    if (isFlag(name) && (name != "--keep-missing" || form.takesKeepMissing)) {
      (name == "--quiet" ? options.quiet : name == "--keep-missing" ? options.keepMissing : options.noSettings) = true;
      continue;
    }
    std::optional<std::string> value;
    // Only the first "=" splits, so --url=a=b gives the value a=b. A value left unset here is
    // taken from the next word, while "--url=" sets an empty one, which is refused.
    if (const std::size_t equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    if (name != "--url" && name != form.fileOption && name != "--settings" && name != "--time-limit")
      return usageMistake(("unknown option for " + command + ": ").append(name));
    if (!value) {
      if (i + 1 >= arguments.size()) return usageMistake(name + " needs a value");
      value = arguments[++i];
    }
    if (value->empty()) return usageMistake(name + " needs a value");
    // For --time-limit the number must fill the whole value, so 60s and 1.5 are refused, as are 0
    // and 86401.
    if (name == "--url") options.url = *value;
    else if (name == form.fileOption) options.file = *value;
    else if (name == "--settings") options.settingsFile = *value;
    else if (const auto [end, error] =
                 std::from_chars(value->data(), value->data() + value->size(), options.timeLimitS);
             error != std::errc{} || end != value->data() + value->size() || options.timeLimitS < 1 ||
             options.timeLimitS > kLongestTimeLimitS)
      return usageMistake("--time-limit takes whole seconds from 1 to " + std::to_string(kLongestTimeLimitS) + ": " +
                          *value);
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (options.noSettings && options.settingsFile) return usageMistake("--settings or --no-settings, not both");
  if (options.file == std::string(kStandardInputName))
    return usageMistake(command + " puts the file in place: " + std::string(form.fileOption) +
                        " names a file, not -");
  return options;
}

DownloadProgressFn TerminalProgress::callback() {
  // The function holds `this`, so the object must outlive the download that calls it. It returns
  // true on every path, shown or not.
  return [this](const DownloadProgress& p) {
    if (!show_) return true;
    const std::string text = downloadProgressText(p);
    if (text == shown_) return true;
    // The carriage return goes back to the start of the line, and blanks cover the rest of a
    // longer text: after 20 characters, one of 15 is followed by 5 blanks.
    err_ << '\r' << text << std::string(shownWidth_ > text.size() ? shownWidth_ - text.size() : 0, ' ') << std::flush;
    shown_ = text;
    shownWidth_ = std::max(shownWidth_, text.size());
    return true;
  };
}

void TerminalProgress::end() {
  // A width of 0 means nothing was drawn, so a run without progress writes no blanks or carriage
  // returns.
  if (shownWidth_ > 0) err_ << '\r' << std::string(shownWidth_, ' ') << '\r' << std::flush;
  shownWidth_ = 0;
}

std::optional<int> reportUpdateFailure(std::ostream& err, const FileUpdate& update, const std::string& file,
                                       const std::string& url) {
  const std::string where = fileName(file) + " in " + folderOf(file) + " not updated from " + addressShown(url) + ": ";
  // Warnings are printed whatever the outcome, so an update that succeeded can still report what
  // went wrong.
  for (const Failure& late : update.warnings) sayWarning(err, "warning: " + plainFailureText(late));
  switch (update.outcome) {
    case FileUpdate::Outcome::Failed:
      // Both failing outcomes need `failure` to be set, as its text ends the line.
      return failWith(err, statusOfFailure(update), where + plainFailureText(*update.failure));
    case FileUpdate::Outcome::TryLater:
      return failWith(err, ExitStatus::TryLater, where + plainFailureText(*update.failure));
    case FileUpdate::Outcome::Updated:
    case FileUpdate::Outcome::Unchanged:
      break;
  }
  return std::nullopt;
}

}  // namespace ky
