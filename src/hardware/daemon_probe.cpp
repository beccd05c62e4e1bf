// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/daemon_probe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "hardware/link_timing.h"
#include "hardware/socket_wait.h"

namespace ky {
namespace {

using Clock = std::chrono::steady_clock;

// The longest first line a daemon gives to the question asked.
constexpr std::size_t kReplyLineMax = 64;

// How long a fresh connection may stay silent before it is given up for a
// new one: a daemon on a loaded machine answers within some milliseconds.
constexpr std::chrono::milliseconds kFirstWordWait{800};

// How many fresh connections a daemon that drops them is given in one try.
constexpr int kTriesMax = 4;

// A connection to one address, or -1 with `error` set (ETIMEDOUT when it
// did not answer in time).
int connectBy(const HostAddress& to, Clock::time_point deadline, int& error) {
  const int fd = ::socket(to.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  error = 0;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&to.address), to.size) != 0) {
    error = errno;
    if (error == EINPROGRESS) {
      socklen_t size = sizeof error;
      if (!waitForSocket(fd, POLLOUT, deadline)) error = ETIMEDOUT;
      else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    }
  }
  if (error != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The first line of the reply, read byte by byte so that nothing after it
// is taken from the socket; false when none came complete in time.
// `closed`: the far end closed the connection.
bool readLine(int fd, Clock::time_point deadline, std::string& line, bool& closed) {
  line.clear();
  closed = false;
  while (line.size() <= kReplyLineMax) {
    char c = 0;
    const ssize_t got = ::recv(fd, &c, 1, 0);
    if (got == 1) {
      if (c == '\n') return true;
      line += c;
      continue;
    }
    if (got == 0) {
      closed = true;
      return false;
    }
    if (errno == EINTR) continue;
    if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitForSocket(fd, POLLIN, deadline) &&
        Clock::now() < deadline)
      continue;
    return false;
  }
  return false;  // a line longer than any reply: no daemon
}

bool isWholeNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string_view withoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

bool isDaemonReply(std::string_view line) {
  line = withoutLineEnd(line);
  if (line.rfind("RPRT ", 0) == 0) return isWholeNumber(line.substr(5));
  if (line.rfind("CHKVFO ", 0) == 0) return isWholeNumber(line.substr(7));
  return isWholeNumber(line);
}

bool daemonNamesVfo(std::string_view line) {
  line = withoutLineEnd(line);
  return line == "1" || line == "CHKVFO 1";
}

DaemonProbe::~DaemonProbe() { leave(); }

LinkResult DaemonProbe::reach(const HamlibAddress& address, HostLookup& lookup, SocketWatch& watch,
                              std::chrono::milliseconds limit) {
  leave();
  const Clock::time_point deadline = Clock::now() + limit;
  const HostAddresses host = lookup.find(address.host, address.port, deadline, &watch);
  if (!host) return LinkResult::lost(*host.failure);
  // rigctld and rotctld 4.5 now and then take a connection while another one
  // ends and never serve it, or close it before a word: a daemon silent on a
  // fresh connection for a while, or gone from it at once, is asked again on
  // a new one (a moment later), within the same limit. Only one silence is
  // cut short, so a daemon slow to answer still has the rest of the limit.
  bool silenceCut = false;
  for (int tries = 1;; ++tries) {
    Wordless wordless = Wordless::No;
    const Clock::time_point wordBy = silenceCut ? deadline : std::min(deadline, Clock::now() + kFirstWordWait);
    LinkResult asked = ask(*host.value, deadline, wordBy, watch, wordless);
    if (asked.isOk() || wordless == Wordless::No) return asked;
    if (wordless == Wordless::Silent) silenceCut = true;
    if (wordless == Wordless::ClosedAtOnce) std::this_thread::sleep_for(kDaemonAgainWait);
    if (tries == kTriesMax || Clock::now() + kDaemonAgainWait >= deadline) return asked;
  }
}

LinkResult DaemonProbe::ask(const std::vector<HostAddress>& addresses, Clock::time_point deadline,
                            Clock::time_point wordBy, SocketWatch& watch, Wordless& wordless) {
  leave();
  wordless = Wordless::No;
  reply_.clear();
  int error = ETIMEDOUT;
  for (const HostAddress& to : addresses) {
    fd_ = connectBy(to, deadline, error);
    if (fd_ >= 0) {
      pathname_ = numericPathname(to);
      break;
    }
  }
  if (fd_ < 0) return LinkResult::lostWithErrno(error);
  watch_ = &watch;
  watch.watch(fd_);
  if (sendAllBy(fd_, question_ + "\n", deadline) != 0) {
    leave();
    return LinkResult::lost("no reply");
  }
  bool closed = false;
  if (!readLine(fd_, wordBy, reply_, closed)) {
    const bool talked = !reply_.empty();
    if (!talked) wordless = closed ? Wordless::ClosedAtOnce : Wordless::Silent;
    leave();
    return LinkResult::lost(talked ? "not a " + daemonName_ + " reply" : "no reply");
  }
  if (!isDaemonReply(reply_)) {
    leave();
    return LinkResult::lost("not a " + daemonName_ + " reply");
  }
  return LinkResult::ok();
}

void DaemonProbe::leave() {
  if (fd_ < 0) return;
  if (watch_) watch_->unwatch(fd_);
  // Whatever else the daemon still sends is not read: "q" ends its session.
  (void)::send(fd_, "q\n", 2, MSG_NOSIGNAL | MSG_DONTWAIT);
  ::close(fd_);
  fd_ = -1;
  watch_ = nullptr;
}

int DaemonProbe::release() {
  const int fd = fd_;
  fd_ = -1;
  watch_ = nullptr;
  return fd;
}

}  // namespace ky
