// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hardware/hamlib_address.h"
#include "hardware/link_status.h"

namespace ky {

// Every Hamlib call is made holding this lock, so the links' threads take
// turns in Hamlib (why: where the lock is).
std::unique_lock<std::mutex> lockHamlib();

// The settings a rotator's or radio's Hamlib handle takes for `address`,
// as (token name, value): a daemon reached at `daemonPathname` (the numeric
// address the program reached, so Hamlib looks no name up) with a short
// timeout and no retries, or a direct model's device and speed. Hamlib takes
// a device it cannot find for a network address, so the port-less dummies'
// "none" is left out. `pathToken` is "rot_pathname" or "rig_pathname".
std::vector<std::pair<std::string, std::string>> hamlibSettings(const HamlibAddress& address,
                                                                std::string_view pathToken,
                                                                const std::string& daemonPathname);

// Hamlib's own messages stay off standard error; the links report their
// state themselves. Safe to call more than once.
void quietHamlib();

// A Hamlib status code as a link result: soft errors (a command refused or
// out of range, a reply that does not read) leave the link up, the others
// take it down. `savedErrno` is
// errno right after the call (0 if none), which names the cause of a failed
// open ("connection refused") better than Hamlib's "IO error".
LinkResult hamlibResult(int code, int savedErrno = 0);

// The same for a call that reads a value: a reply that does not read as one
// (a protocol error) is a reading left out, not a lost link.
LinkResult hamlibReading(int code, int savedErrno = 0);

}  // namespace ky
