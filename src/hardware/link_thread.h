// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <thread>

namespace ky {

// Runs the blocking calls of `start` on a thread of its own with every signal
// blocked there (a write to a closed socket gives EPIPE instead of SIGPIPE,
// and the window's signals stay with the screen loop).
std::thread startLinkThread(std::function<void()> start);

}  // namespace ky
