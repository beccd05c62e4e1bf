// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/element_update.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "orbit/element_set.h"
#include "platform/error_text.h"
#include "platform/regular_file.h"
#include "station/element_file_check.h"
#include "station/element_reader.h"
#include "station/file_replace.h"
#include "station/update_lock.h"

namespace ky {
namespace {

constexpr std::size_t kBarWidth = 20;

using Outcome = ElementUpdate::Outcome;

ElementUpdate failed(std::string failure, Outcome outcome = Outcome::Failed) {
  ElementUpdate update;
  update.outcome = outcome;
  update.failure = std::move(failure);
  return update;
}

// The reader's own verdict on the file now in place, whatever its name
// rule.
bool readerFinds(const std::string& elementFile, const std::string& satelliteName) {
  StationSettings settings;
  settings.elementFileName = elementFile;
  settings.satelliteName = satelliteName;
  ElementSet elements;
  return loadElementSet(settings, elements) != LoadResult::NotFound;
}

std::string fullPathOf(const std::string& file) {
  char full[PATH_MAX];
  return ::realpath(file.c_str(), full) ? std::string(full) : file;
}

// The file in place and its time; a failure when it may not be replaced.
struct FileInPlace {
  std::string text;
  std::optional<std::int64_t> modifiedS;
  std::string failure;
};

FileInPlace readFileInPlace(const ReplaceTarget& target, const std::string& shownName) {
  FileInPlace file;
  if (!target.exists) return file;
  struct stat info {};
  if (!readRegularFile(target.file, file.text) || ::stat(target.file.c_str(), &info) != 0) {
    file.failure = "cannot read " + shownName + ": " + plainErrorText(errno);
  } else if (!mayReplaceAsElementFile(file.text)) {
    file.failure = fullPathOf(target.file) + " is not an element file; not replaced";
  }
  file.modifiedS = info.st_mtim.tv_sec;
  return file;
}

}  // namespace

ElementUpdate updateElementFile(const ElementUpdateRequest& request, const DownloadProgressFn& progress) {
  // Nothing is made beside a device, a pipe or a file that is not an element
  // file, not even the lock file.
  ReplaceTarget target = replaceTargetOf(request.elementFile);
  if (!target.refusal.empty()) return failed(target.refusal);
  if (const FileInPlace before = readFileInPlace(target, request.elementFile); !before.failure.empty())
    return failed(before.failure);
  const UpdateLock lock(target.file);
  if (lock.state() == UpdateLock::State::Busy) return failed("another update is running", Outcome::TryLater);
  if (lock.state() == UpdateLock::State::Failed) return failed(lock.failure());
  // Another update may have replaced it in the meantime.
  target = replaceTargetOf(request.elementFile);
  if (!target.refusal.empty()) return failed(target.refusal);
  const FileInPlace inPlace = readFileInPlace(target, request.elementFile);
  if (!inPlace.failure.empty()) return failed(inPlace.failure);
  const std::string& old = inPlace.text;

  DownloadResult download = downloadText(request.url, request.limits, progress, inPlace.modifiedS);
  if (!download.failure.empty())
    return failed(download.failure, download.worthRetrying ? Outcome::TryLater : Outcome::Failed);

  ElementUpdate update;
  if (download.notModified) {
    update.outcome = Outcome::Unchanged;
    update.setCount = elementSetsOf(old).size();
  } else {
    const ElementFileCheck check = checkElementText(download.body);
    if (!check.failure.empty()) return failed(check.failure);
    update.setCount = check.setCount;
    if (request.keepMissing) {
      const MissingSets missing = setsMissingFrom(download.body, old);
      download.body += missing.text;
      update.keptCount = missing.count;
      update.setCount += missing.count;
    }
    ReplaceOptions options;
    options.keepSuffix = ".old";
    options.modifiedUnixS = download.modifiedUnixS;
    const FileReplaced replaced = replaceFile(request.elementFile, download.body, options);
    if (!replaced.failure.empty()) return failed(replaced.failure);
    update.outcome = Outcome::Updated;
  }
  update.satelliteFound = readerFinds(request.elementFile, request.satelliteName);
  return update;
}

std::string updateSummary(const ElementUpdate& update, std::string_view satelliteName) {
  std::string summary = std::to_string(update.setCount) + (update.setCount == 1 ? " set" : " sets");
  if (update.keptCount > 0) summary += " (" + std::to_string(update.keptCount) + " kept from the old file)";
  if (isSunName(satelliteName)) return summary;
  summary += ", ";
  summary += satelliteName;
  summary += update.satelliteFound ? " among them" : " not among them";
  return summary;
}

std::string downloadProgressText(const DownloadProgress& progress) {
  const std::string received = std::to_string(progress.receivedBytes);
  if (!progress.totalBytes) return "Fetching " + received + " bytes";
  const std::uint64_t total = *progress.totalBytes;
  const std::size_t filled =
      total == 0 ? kBarWidth
                 : static_cast<std::size_t>(std::min<std::uint64_t>(kBarWidth, progress.receivedBytes * kBarWidth / total));
  return "Fetching [" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] " + received + " of " +
         std::to_string(total) + " bytes";
}

}  // namespace ky
