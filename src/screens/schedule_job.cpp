// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/schedule_job.h"

#include <cerrno>
#include <exception>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/error_text.h"
#include "station/element_sets.h"

namespace ky {
namespace {

// A set found twice (by its name and by its number, say) is listed once.
bool alreadyListed(const std::vector<ScheduleSatellite>& satellites, const NamedElementSet& set) {
  for (const ScheduleSatellite& listed : satellites) {
    // A set without a first line matches by name, and only another such set; the rest match by
    // both element lines, whatever their names.
    const bool same = set.line1.empty() ? listed.set.line1.empty() && listed.set.name == set.name
                                        : listed.set.line1 == set.line1 && listed.set.line2 == set.line2;
    if (same) return true;
  }
  return false;
}

void readSatellites(const ScheduleSource& source, const std::atomic<bool>& cancel, ScheduleResult& result) {
  if (source.favourites.empty()) {
    std::optional<std::vector<NamedElementSet>> sets = readElementSets(source.elementFileName);
    if (!sets) {
      result.failure = "Cannot read " + source.elementFileName + ": " + plainErrorText(errno);
    } else if (sets->empty()) {
      result.failure = "No element sets in " + source.elementFileName;
    }
    // After a failed read this runs over an empty list, so an empty schedule is still computed and
    // the failure travels in the result.
    for (NamedElementSet& set : sets.value_or(std::vector<NamedElementSet>{}))
      result.satellites.push_back({std::move(set), {}});
    return;
  }
  for (const std::string& favourite : source.favourites) {
    // Looked at before each search of the file, so a cancelled job skips the favourites still to
    // come.
    if (cancel.load()) return;
    std::optional<NamedElementSet> set = findNamedElementSet(source.elementFileName, favourite);
    if (!set) {
      result.notFound.push_back(favourite);
    } else if (!alreadyListed(result.satellites, *set)) {
      result.satellites.push_back({std::move(*set), favourite});
    }
  }
}

}  // namespace

// The future is taken before the promise moves into the work. The work also holds `this`, so the
// job must outlive the thread.
ScheduleJob::ScheduleJob(ScheduleSource source, ModelFor modelFor, ScheduleRequest request) {
  std::promise<ScheduleResult> promise;
  result_ = promise.get_future();
  auto work = [this, source = std::move(source), modelFor = std::move(modelFor), request,
               promise = std::move(promise)]() mutable {
    try {
      ScheduleResult result;
      readSatellites(source, progress_.cancel, result);
      std::vector<NamedElementSet> sets;
      // Copied in the same order, so that a satellite index in the schedule also fits
      // `result.satellites`.
      for (const ScheduleSatellite& satellite : result.satellites) sets.push_back(satellite.set);
      total_.store(sets.size());
      result.schedule = computeSchedule(sets, modelFor, request, &progress_);
      promise.set_value(std::move(result));
    } catch (...) {
      // An exception leaving the thread's function would end the program; kept in the promise, it
      // is thrown again by take().
      promise.set_exception(std::current_exception());
    }
  };
  // Shared, so that it is still there when no thread can be had: it then
  // runs here, and the keys wait for it.
  const auto task = std::make_shared<decltype(work)>(std::move(work));
  try {
    thread_ = std::thread([task] { (*task)(); });
  } catch (const std::system_error&) {
    (*task)();
  }
}

ScheduleJob::~ScheduleJob() {
  // Set before the join, which would otherwise wait for the whole schedule. There is no thread to
  // join when the work ran in the constructor.
  progress_.cancel.store(true);
  if (thread_.joinable()) thread_.join();
}

bool ScheduleJob::waitFor(std::chrono::milliseconds timeout) {
  // Needs a future that still holds its result, so it must not be called after take().
  return result_.wait_for(timeout) == std::future_status::ready;
}

}  // namespace ky
