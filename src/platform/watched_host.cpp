// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/watched_host.h"

#include <algorithm>

namespace ky {
namespace {

// A watch that asks to run again at once still lets a wait pass this long.
constexpr std::chrono::milliseconds kShortestWake{1};

}  // namespace

// Runs the watch once and raises the delay it asks for to at least kShortestWake: after an answer
// of 0, waitKeyFor would take nothing off its remaining time and its loop would spin.
std::optional<std::chrono::milliseconds> WatchedHost::runWatch() {
  if (!watch_) return std::nullopt;
  const std::optional<std::chrono::milliseconds> next = watch_();
  if (!next) return std::nullopt;
  return std::max(*next, kShortestWake);
}

KeyCode WatchedHost::pollKey() {
  // A poll does not wait, so the delay the watch answers with is dropped.
  runWatch();
  return inner_.pollKey();
}

KeyCode WatchedHost::waitKey() {
  for (;;) {
    const std::optional<std::chrono::milliseconds> next = runWatch();
    if (!next) return inner_.waitKey();
    KeyCode key = inner_.waitKeyFor(*next);
    if (!key.empty()) return key;
  }
}

KeyCode WatchedHost::waitKeyFor(std::chrono::milliseconds timeout) {
  std::chrono::milliseconds left = timeout;
  for (;;) {
    const std::optional<std::chrono::milliseconds> next = runWatch();
    // With 100 ms left and a watch asking for 30 each time, the waits are 30, 30, 30 and a last
    // 10.
    if (!next || *next >= left) return inner_.waitKeyFor(left);
    KeyCode key = inner_.waitKeyFor(*next);
    if (!key.empty()) return key;
    left -= *next;
  }
}

}  // namespace ky
