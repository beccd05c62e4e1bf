// SPDX-License-Identifier: GPL-3.0-or-later
#include "passes/schedule.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <system_error>
#include <thread>

#include "ephemeris/ephemeris.h"
#include "orbit/orbit_failure.h"

namespace ky {

namespace {

// Searches the passes of many satellites on several threads and merges them into one list sorted
// by time. computeSchedule turns the request into one common span; its workers, the calling thread
// among them, draw satellite indices from a shared counter and store what passesOf finds in the
// slot of that index. The slots are read only after the threads are joined, so they need no lock.
// A satellite whose evaluation throws a std::exception ends as a failure entry while the others go
// on.
constexpr unsigned kMostThreads = 8;
// Below this many sets per thread another thread costs more than it saves.
constexpr std::size_t kSetsPerThread = 16;

struct SetResult {
  std::vector<FoundPass> passes;
  std::optional<OrbitEnd> orbitEnd;
  std::string failure;
  bool failed = false;
};

// Runs inside a worker thread, where an escaping exception would end the program; a std::exception
// is therefore turned into the failed flag and its text.
SetResult passesOf(const NamedElementSet& satellite, const ModelFor& lookAtFor, const PassSearchSpan& common,
                   ModelChoice choice) {
  SetResult result;
  try {
    const LookAt lookAt = lookAtFor(satellite);
    // The workers share `common`, so the fit to this satellite is made on a copy.
    PassSearchSpan span = common;
    fitScanToSatellite(span, satellite.elements, modelInUse(choice, satellite.line1));
    PassesBeforeEnd found = findPassesBeforeEnd(lookAt, span);
    result.passes = std::move(found.passes);
    result.orbitEnd = std::move(found.orbitEnd);
  } catch (const std::exception& failure) {
    result.failed = true;
    result.failure = failure.what();
  }
  return result;
}

// The set count limits an explicit request too: 40 sets allow 40 / 16 = 2 threads, fewer than 32
// allow one. hardware_concurrency may give 0 when it does not know, which the clamp raises to 1.
unsigned threadCount(const ScheduleRequest& request, std::size_t sets) {
  unsigned wanted = request.threads;
  if (wanted == 0) wanted = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
  const std::size_t useful = std::max<std::size_t>(1, sets / kSetsPerThread);
  return unsigned(std::min<std::size_t>(wanted, useful));
}

}  // namespace

ModelFor modelFor(ModelChoice choice, const StationPosition& station) {
  return [choice, station](const NamedElementSet& satellite) -> LookAt {
    Ephemeris ephemeris = ephemerisFor(choice, station, satellite);
    // Thrown so that passesOf can record the reason, as it does for a failure during the search.
    if (!ephemeris.failure().empty()) throw OrbitFailure(ephemeris.failure());
    return lookAtOf(std::move(ephemeris));
  };
}

ModelFor classicModelFor(const StationPosition& station) { return modelFor(ModelChoice::Classic, station); }

Schedule computeSchedule(const std::vector<NamedElementSet>& satellites, const ModelFor& lookAtFor,
                         const ScheduleRequest& request, ScheduleProgress* progress) {
  PassSearchSpan span;
  span.from = request.start;
  // Negative hours become an empty span, and the upper limit keeps the product (3.6e12 ms) well
  // within what llround can return.
  const double spanMillis = std::clamp(request.hours, 0.0, 1e6) * 3.6e6;
  span.to = plusMillis(request.start, std::llround(spanMillis));
  span.minElevationDeg = request.minElevationDeg;

  // Sized before any thread starts: each worker writes only the slots it drew, and no slot moves
  // meanwhile.
  std::vector<SetResult> results(satellites.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (;;) {
      // Asked before an index is drawn, so a satellite already begun is finished; slots not drawn
      // stay empty and give neither row nor failure.
      if (progress && progress->cancel.load()) return;
      const std::size_t i = next.fetch_add(1);
      if (i >= satellites.size()) return;
      results[i] = passesOf(satellites[i], lookAtFor, span, request.model);
      if (progress) progress->setsDone.fetch_add(1);
    }
  };
  std::vector<std::thread> threads;
  const unsigned count = threadCount(request, satellites.size());
  // Counts from 1 because the calling thread does a share itself, which also completes the work
  // when no thread could be started.
  for (unsigned t = 1; t < count; ++t) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running share the work
    }
  }
  work();
  for (std::thread& thread : threads) thread.join();

  Schedule schedule;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].failed) schedule.failures.push_back({i, results[i].failure});
    for (const FoundPass& pass : results[i].passes)
      schedule.rows.push_back({i, pass, isAlwaysUp(pass) || inProgressAt(pass, request.start), std::nullopt});
    if (results[i].orbitEnd) schedule.rows.push_back({i, {}, false, results[i].orbitEnd});
  }
  // The rows were added in satellite order, and the stable sort keeps that order among rows of the
  // same instant.
  std::stable_sort(schedule.rows.begin(), schedule.rows.end(), [](const ScheduleRow& a, const ScheduleRow& b) {
    return rowInstant(a) < rowInstant(b);
  });
  return schedule;
}

}  // namespace ky
