#pragma once
#include <mutex>
#include <string>

#include "hardware/link_status.h"

namespace ky {

// Hamlib keeps process-wide state (its backend lists and the message
// history behind its error texts) without locks of its own, so the links'
// threads take turns in it: every Hamlib call is made holding this lock.
std::unique_lock<std::mutex> lockHamlib();

// Hamlib's own messages stay off standard error; the links report their
// state themselves. Safe to call more than once.
void quietHamlib();

// A Hamlib status code as a link result: soft errors (a command refused or
// out of range) leave the link up, the others take it down. `savedErrno` is
// errno right after the call (0 if none), which names the cause of a failed
// open ("connection refused") better than Hamlib's "IO error".
LinkResult hamlibResult(int code, int savedErrno = 0);

}  // namespace ky
