// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <functional>

namespace ky {

// The links that were ended and finish in the background (an address
// changed, the program ending): each on a thread of its own that delivers
// what was still waiting, closes the device and ends. They are kept here
// rather than left to run on their own, so that the program's end joins
// them all within its time limit instead of leaving threads that outlive
// main.

// Runs `finish` on a thread of its own (every signal blocked there).
// `hurry`, from any thread, makes it end soon: what it still waits for is
// given up and a call that hangs is interrupted. Finished threads are joined
// at the next call.
void finishInBackground(std::function<void()> finish, std::function<void()> hurry);

// The program's end: every link still finishing is hurried and joined, by
// `deadline` at the latest. One that does not end by then (a device call
// that no interrupt reaches) is left to the process's end: true when none
// was.
bool joinFinishingLinks(std::chrono::steady_clock::time_point deadline);

}  // namespace ky
