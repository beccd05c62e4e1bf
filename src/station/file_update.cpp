// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/file_update.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "calendar/unix_seconds.h"
#include "platform/clock_text.h"
#include "platform/regular_file.h"
#include "station/address_shown.h"
#include "station/element_address.h"
#include "station/fetch_record.h"
#include "station/file_replace.h"
#include "station/update_lock.h"

namespace ky {
namespace {

using Outcome = FileUpdate::Outcome;

FileUpdate failed(Failure failure, Outcome outcome = Outcome::Failed) {
  FileUpdate update;
  update.outcome = outcome;
  update.failure = std::move(failure);
  return update;
}

// A failure of the file here: what the system refused (its errno) is a
// file that cannot be made or written; a folder, a device or a file of
// another kind in its place is a refusal.
FileUpdate failedHere(Failure failure) {
  const int error = failure.errorNumber;
  FileUpdate update = failed(std::move(failure));
  if (error != 0 && error != EISDIR) update.fault = FileUpdate::Fault::TargetUnwritable;
  return update;
}

std::string fullPathOf(const std::string& file) {
  char full[PATH_MAX];
  return ::realpath(file.c_str(), full) ? std::string(full) : file;
}

// The content of the file in place (empty when there is none yet), or why
// it may not be replaced.
Result<std::string> readFileInPlace(const ReplaceTarget& target, const std::string& shownName, const FileKind& kind) {
  std::string text;
  if (!target.exists) return Result<std::string>::of(std::move(text));
  if (!readRegularFile(target.file, text)) return Result<std::string>::failed(Failure{"cannot read", shownName, errno});
  if (!kind.mayReplace(text))
    return Result<std::string>::failed(
        Failure{fullPathOf(target.file) + " is not " + kind.name + "; not replaced", {}, 0});
  return Result<std::string>::of(std::move(text));
}

// The target and the file in place, both looked at anew.
struct InPlace {
  ReplaceTarget target;
  std::string text;
};
Result<InPlace> lookAtFileInPlace(const std::string& file, const FileKind& kind) {
  Result<ReplaceTarget> target = replaceTargetOf(file);
  if (!target) return Result<InPlace>::failed(*target.failure);
  Result<std::string> text = readFileInPlace(*target.value, file, kind);
  if (!text) return Result<InPlace>::failed(*text.failure);
  return Result<InPlace>::of(InPlace{std::move(*target.value), std::move(*text.value)});
}

// Keeps a server's Retry-After in the record beside the file, for that
// address; the rest of the record stays as it was.
void keepRetryAfter(const std::string& file, std::optional<FetchRecord> record, const std::string& address,
                    std::int64_t notBeforeUnixS, std::vector<Failure>& warnings) {
  FetchRecord kept = record ? *record : FetchRecord{};
  kept.retryAddress = address;
  kept.retryNotBeforeUnixS = notBeforeUnixS;
  if (const Status written = writeFetchRecord(file, kept); !written) warnings.push_back(*written.failure);
}

std::string utcTimeText(std::int64_t unixS) { return timeText(clockReadingOf(unixS)) + " UTC"; }

}  // namespace

FileUpdate updateFile(const FileUpdateRequest& request, const FileKind& kind, const DownloadProgressFn& progress) {
  // A typing mistake in the address is told as one, before anything else.
  if (const Result<ElementAddress> address = readElementAddress(request.url); !address) return failed(*address.failure);
  // Nothing is made beside a device, a pipe or a file of another kind, not
  // even the lock file.
  const Result<InPlace> before = lookAtFileInPlace(request.file, kind);
  if (!before) return failedHere(*before.failure);
  const UpdateLock lock(before.value->target.file);
  if (lock.state() == UpdateLock::State::Busy)
    return failed(Failure{"another update is running", {}, 0}, Outcome::TryLater);
  if (lock.state() == UpdateLock::State::Failed) return failedHere(*lock.failure());
  // Another update may have replaced it in the meantime.
  const Result<InPlace> inPlace = lookAtFileInPlace(request.file, kind);
  if (!inPlace) return failedHere(*inPlace.failure);
  const std::string& file = inPlace.value->target.file;
  const std::string& old = inPlace.value->text;

  const auto nowUnixS = static_cast<std::int64_t>(std::time(nullptr));
  // The record holds the address without its password, and is compared so.
  const std::string address = addressShown(request.url);
  const std::optional<FetchRecord> record = readFetchRecord(file);
  if (const std::optional<std::int64_t> notBefore = retryNotBeforeUnixS(record, address, nowUnixS))
    return failed(Failure{"the server asks to retry after " + utcTimeText(*notBefore), {}, 0}, Outcome::TryLater);

  const std::optional<std::int64_t> since = askSinceUnixS(record, address, old, nowUnixS);
  DownloadResult download = downloadText(request.url, request.limits, progress, since);
  if (download.failure) {
    FileUpdate update = failed(*download.failure, download.worthRetrying ? Outcome::TryLater : Outcome::Failed);
    if (download.sourceUnreadable) update.fault = FileUpdate::Fault::SourceUnreadable;
    if (download.retryAfterS) keepRetryAfter(file, record, address, nowUnixS + *download.retryAfterS, update.warnings);
    return update;
  }

  FileUpdate update;
  if (download.notModified) {
    update.outcome = Outcome::Unchanged;
    update.count = kind.count(old);
    // A wait this address asked for earlier is over.
    if (record && record->retryNotBeforeUnixS && record->retryAddress == address) {
      FetchRecord kept = *record;
      kept.retryAddress.clear();
      kept.retryNotBeforeUnixS.reset();
      if (const Status written = writeFetchRecord(file, kept); !written) update.warnings.push_back(*written.failure);
    }
    return update;
  }
  const Result<std::size_t> check = kind.checkBody(download.body);
  if (!check) return failed(*check.failure);
  update.count = *check.value;
  if (request.completeBody) {
    download.body = request.completeBody(std::move(download.body), old, update.addedCount);
    update.count += update.addedCount;
  }
  ReplaceOptions options;
  options.keepSuffix = ".old";
  options.modifiedUnixS = download.modifiedUnixS;
  const Result<FileReplaced> replaced = replaceFile(request.file, download.body, options);
  if (!replaced) return failedHere(*replaced.failure);
  update.outcome = Outcome::Updated;
  update.warnings = replaced.value->warnings;
  // Written after the file: a run killed between the two leaves a record of
  // the file before, which no longer matches, so the next update asks for
  // the whole file.
  const Status recorded = writeFetchRecord(file, recordOfFetch(address, download.modifiedUnixS, download.body));
  if (!recorded) update.warnings.push_back(*recorded.failure);
  return update;
}

}  // namespace ky
