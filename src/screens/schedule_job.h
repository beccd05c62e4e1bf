// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "orbit/named_element_set.h"
#include "passes/schedule.h"

namespace ky {

// The satellites a schedule lists: every set of the element file, or the
// favourites, each found as the main screen finds its satellite (a name or a
// catalogue number; SUN and sun the sun).
struct ScheduleSource {
  std::string elementFileName;
  std::vector<std::string> favourites;  // empty: every set of the file
};

struct ScheduleSatellite {
  NamedElementSet set;
  std::string favourite;  // the favourite that found it; empty for the whole file
};

struct ScheduleResult {
  std::vector<ScheduleSatellite> satellites;  // in the order given, each set once
  std::vector<std::string> notFound;          // favourites the file has no set for
  std::string failure;                        // why the element file gave no sets
  Schedule schedule;                          // its rows and failures index `satellites`
};

// The satellites of `source` read and their schedule computed on a thread of
// their own, so that the page answers keys meanwhile. Destroying the job
// stops it: the sets under way are finished (milliseconds), no more begun.
class ScheduleJob {
 public:
  ScheduleJob(ScheduleSource source, ModelFor modelFor, ScheduleRequest request);
  ~ScheduleJob();
  ScheduleJob(const ScheduleJob&) = delete;
  ScheduleJob& operator=(const ScheduleJob&) = delete;

  // Waits up to `timeout` for the result; true once it is there.
  bool waitFor(std::chrono::milliseconds timeout);
  // The sets computed so far, of how many (0 while the file is read).
  std::size_t setsDone() const { return progress_.setsDone.load(); }
  std::size_t setsTotal() const { return total_.load(); }
  // The result, once waitFor said so; what the work threw is thrown here.
  ScheduleResult take() { return result_.get(); }

 private:
  ScheduleProgress progress_;
  std::atomic<std::size_t> total_{0};
  std::future<ScheduleResult> result_;
  std::thread thread_;
};

}  // namespace ky
