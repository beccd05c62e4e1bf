// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/element_update.h"

#include <algorithm>

#include "format/decimal_text.h"
#include "orbit/element_set.h"
#include "station/element_file_check.h"
#include "station/element_reader.h"

namespace ky {
namespace {

// Fits the general file update to element files and words its progress and result.
// updateElementFile hands updateFile the rules from elementFileKind and, on request, a step that
// completes the new body with sets from the old one. Once the update has ended with a usable file
// in place, the reader itself is asked for the satellite, so the answer agrees with what a later
// load would find.
constexpr std::size_t kBarWidth = 20;

// The reader's own verdict on the file now in place, whatever its name
// rule.
bool readerFinds(const std::string& elementFile, const std::string& satelliteName) {
  StationSettings settings;
  settings.elementFileName = elementFile;
  settings.satelliteName = satelliteName;
  ElementSet elements;
  return loadElementSet(settings, elements) != LoadResult::NotFound;
}

}  // namespace

FileKind elementFileKind() {
  FileKind kind;
  kind.name = "an element file";
  kind.mayReplace = mayReplaceAsElementFile;
  // A failed verdict passes its own failure on; a good body yields its number of sets.
  kind.checkBody = [](std::string_view body) {
    const ElementFileCheck check = checkElementText(body);
    if (!check.verdict) return Result<std::size_t>::failed(*check.verdict.failure);
    return Result<std::size_t>::of(check.setCount);
  };
  kind.count = [](std::string_view text) { return elementSetsOf(text).size(); };
  return kind;
}

ElementUpdate updateElementFile(const ElementUpdateRequest& request, const DownloadProgressFn& progress) {
  FileUpdateRequest file{request.url, request.elementFile, request.limits, {}};
  if (request.keepMissing) {
    // The missing sets are worked out against the body as downloaded, before their text is
    // appended to it.
    file.completeBody = [](std::string body, std::string_view old, std::size_t& added) {
      const MissingSets missing = setsMissingFrom(body, old);
      added = missing.count;
      body += missing.text;
      return body;
    };
  }
  const FileUpdate done = updateFile(file, elementFileKind(), progress);
  ElementUpdate update;
  update.outcome = done.outcome;
  update.fault = done.fault;
  update.failure = done.failure;
  update.setCount = done.count;
  update.keptCount = done.addedCount;
  update.warnings = done.warnings;
  // After any other outcome the file is not searched, and satelliteFound stays false whatever the
  // old file holds.
  if (done.outcome == FileUpdate::Outcome::Updated || done.outcome == FileUpdate::Outcome::Unchanged)
    update.satelliteFound = readerFinds(request.elementFile, request.satelliteName);
  return update;
}

std::string updateSummary(const ElementUpdate& update, std::string_view satelliteName) {
  std::string summary = groupedCount(update.setCount) + (update.setCount == 1 ? " set" : " sets");
  if (update.keptCount > 0) summary += " (" + groupedCount(update.keptCount) + " kept from the old file)";
  // An empty name or the sun ends the text after the counts, since satelliteFound says nothing
  // useful there.
  if (satelliteName.empty() || isSunName(satelliteName)) return summary;
  summary += ", ";
  summary += satelliteName;
  summary += update.satelliteFound ? " among them" : " not among them";
  return summary;
}

std::string downloadProgressText(const DownloadProgress& progress) {
  const std::string received = std::to_string(progress.receivedBytes);
  if (!progress.totalBytes) return "Fetching " + received + " bytes";
  const std::uint64_t total = *progress.totalBytes;
  // Whole cells only, rounded down: 999 of 1000 bytes gives 19980 / 1000 = 19 marks. A total of
  // zero shows a full bar instead of dividing by zero, and the cap at kBarWidth keeps the count of
  // dashes from wrapping below zero when more bytes arrive than announced.
  const std::size_t filled =
      total == 0 ? kBarWidth
                 : static_cast<std::size_t>(std::min<std::uint64_t>(kBarWidth, progress.receivedBytes * kBarWidth / total));
  return "Fetching [" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] " + received + " of " +
         std::to_string(total) + " bytes";
}

}  // namespace ky
