// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "result/result.h"

namespace ky {

// An advisory lock (flock) on "<file>.lock" beside a file that is being
// updated, so two updates of one element file (two cron runs, cron and the
// window) never run at once. Taken without waiting; held until the object
// goes (or the process ends, however it ends). The lock file stays: removing
// it would let a third update lock a different file of the same name.
class UpdateLock {
 public:
  enum class State { Held, Busy, Failed };

  explicit UpdateLock(const std::string& file);
  ~UpdateLock();
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

  State state() const { return state_; }
  // When Failed: "cannot lock <lock file>" and why.
  const std::optional<Failure>& failure() const { return failure_; }

 private:
  int fd_ = -1;
  State state_ = State::Failed;
  std::optional<Failure> failure_;
};

}  // namespace ky
