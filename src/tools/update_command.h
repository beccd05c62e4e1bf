// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the update commands (update-elements, update-transmitters) share: the
// command line, the progress on a terminal and the failure's line and
// status.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result/result.h"
#include "station/element_download.h"
#include "station/file_update.h"

namespace ky {

// The first word of the command line that is no option and no option's
// value is `command` (and no --help asks for the usage). The options that
// take no value are --quiet, --keep-missing and --no-settings.
bool isCommandWord(const std::vector<std::string>& arguments, std::string_view command);

// An update command's options as given.
struct UpdateOptions {
  std::optional<std::string> settingsFile, url, file;
  long timeLimitS = 300;
  bool quiet = false, keepMissing = false, noSettings = false;
};

// How one update command is written: its word, the option that names its
// file ("--elements"), whether it takes --keep-missing.
struct UpdateCommandForm {
  std::string_view command;
  std::string_view fileOption;
  bool takesKeepMissing = false;
};

// The options read: --url, the file option, --settings, --no-settings,
// --time-limit (whole seconds, 1 to a day), --quiet and --keep-missing
// where taken, "--" ending the options; none after the usage line on `err`
// (`status` then says which).
std::optional<UpdateOptions> readUpdateOptions(const std::vector<std::string>& arguments, const UpdateCommandForm& form,
                                               std::ostream& err, int& status);

// A download's progress on one line of `err` that is rewritten as the bytes
// come in, when `show`; end() takes the line away again.
class TerminalProgress {
 public:
  TerminalProgress(std::ostream& err, bool show) : err_(err), show_(show) {}
  DownloadProgressFn callback();
  void end();

 private:
  std::ostream& err_;
  bool show_;
  std::size_t shownWidth_ = 0;
  std::string shown_;
};

// The warnings of an update, then for a failure its line naming the file,
// its folder and the address, and its status: TryLater for a failure that
// may pass, CannotCreate or IoError for what the system could not do here,
// DataError for bad content or a refusal. None when it was updated or is
// unchanged.
std::optional<int> reportUpdateFailure(std::ostream& err, const FileUpdate& update, const std::string& file,
                                       const std::string& url);

}  // namespace ky
