// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/socket_wait.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstddef>

namespace ky {
namespace {

using Clock = std::chrono::steady_clock;

int millisLeft(Clock::time_point deadline) {
  // Rounded up because rounding down would turn the last 0.4 ms into a poll of 0 ms, and the wait
  // would report the deadline as passed too early.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // A negative timeout makes poll() wait without end, so a deadline already passed becomes 0: one
  // look, no waiting.
  return left < 0 ? 0 : int(left);
}

}  // namespace

bool waitForSocket(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd wait{fd, events, 0};
    const int ready = ::poll(&wait, 1, millisLeft(deadline));
    if (ready > 0) return true;
    if (ready == 0) return false;
    // After a signal the loop polls again with the time left worked out anew, so signals do not
    // lengthen the wait.
    if (errno != EINTR) return true;
  }
}

int sendAllBy(int fd, std::string_view text, Clock::time_point deadline) {
  while (!text.empty()) {
    // MSG_NOSIGNAL makes a connection closed by the peer come back as EPIPE instead of a SIGPIPE,
    // which by default ends the process.
    const ssize_t sent = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      text.remove_prefix(std::size_t(sent));
      continue;
    }
    if (sent == 0) return EPIPE;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    // The clock is read as well because a poll of 0 ms after the deadline can still find room, and
    // the loop would go on.
    if (!waitForSocket(fd, POLLOUT, deadline) || Clock::now() >= deadline) return ETIMEDOUT;
  }
  return 0;
}

}  // namespace ky
