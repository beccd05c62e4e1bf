// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <string_view>

namespace ky {

// Waits until `events` (POLLIN, POLLOUT) come on `fd` or the deadline
// passes; false when it passed first. A failure of the wait itself counts as
// ready: the call that follows gives its error.
bool waitForSocket(int fd, short events, std::chrono::steady_clock::time_point deadline);

// Sends all of `text` on a socket that may not block, by the deadline: 0,
// or the errno that stopped it (ETIMEDOUT when the deadline passed first).
int sendAllBy(int fd, std::string_view text, std::chrono::steady_clock::time_point deadline);

}  // namespace ky
