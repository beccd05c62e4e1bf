// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/rigctld_session.h"

#include <hamlib/rig.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "hardware/hamlib_call.h"
#include "hardware/socket_wait.h"

namespace ky {
namespace {

using Clock = std::chrono::steady_clock;

// The longest line any reply the link asks for has; a longer one is no
// rigctld's (a peer flooding the connection).
constexpr std::size_t kLongestLine = 1024;

// The most left-over bytes dropped before a question: far more than any
// daemon leaves unread (a reply of a few lines), far less than a flood.
constexpr std::size_t kLongestStale = 64 * kLongestLine;

LinkResult lostBySystem(int error) {
  // A daemon that resets the connection in the middle of a reply: the read
  // meets ECONNRESET, or a write after it EPIPE.
  if (error == ECONNRESET || error == EPIPE) return LinkResult::lost("connection reset");
  return LinkResult::lostWithErrno(error);
}

}  // namespace

bool readStatusLine(std::string_view line, int& code) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  constexpr std::string_view kStatus = "RPRT ";
  if (line.substr(0, kStatus.size()) != kStatus) return false;
  line.remove_prefix(kStatus.size());
  const char* end = line.data() + line.size();
  const auto [at, error] = std::from_chars(line.data(), end, code);
  return error == std::errc() && at == end;
}

RigctldSession::RigctldSession(RigctldSession&& other) noexcept
    : fd_(other.fd_), watch_(other.watch_), replyLimit_(other.replyLimit_), buffered_(std::move(other.buffered_)) {
  other.fd_ = -1;
}

RigctldSession& RigctldSession::operator=(RigctldSession&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    watch_ = other.watch_;
    replyLimit_ = other.replyLimit_;
    buffered_ = std::move(other.buffered_);
    other.fd_ = -1;
  }
  return *this;
}

void RigctldSession::close() {
  if (fd_ < 0) return;
  if (watch_) watch_->unwatch(fd_);
  // Whatever the daemon still sends is not read: "q" ends its session.
  (void)::send(fd_, "q\n", 2, MSG_NOSIGNAL | MSG_DONTWAIT);
  ::close(fd_);
  fd_ = -1;
  buffered_.clear();
}

LinkResult RigctldSession::lose(LinkResult why) {
  close();
  return why;
}

LinkResult RigctldSession::send(std::string_view command) {
  if (fd_ < 0) return LinkResult::lost("not connected");
  // A reply answers only what is asked now: lines left over from the one
  // before (a daemon that gives more than the protocol's) are dropped.
  // A peer that never stops sending is no daemon: the dropping is bounded.
  buffered_.clear();
  char stale[512];
  std::size_t dropped = 0;
  for (ssize_t got = 0; (got = ::recv(fd_, stale, sizeof stale, MSG_DONTWAIT)) > 0;) {
    dropped += std::size_t(got);
    if (dropped > kLongestStale) return lose(LinkResult::lost("not a rigctld reply"));
  }
  std::string text(command);
  text += '\n';
  const int error = sendAllBy(fd_, text, Clock::now() + replyLimit_);
  if (error == ETIMEDOUT) return lose(LinkResult::lost("no reply"));
  if (error != 0) return lose(lostBySystem(error));
  return LinkResult::ok();
}

LinkResult RigctldSession::readLine(Clock::time_point deadline, std::string& line) {
  for (;;) {
    if (const std::size_t end = buffered_.find('\n'); end != std::string::npos) {
      line.assign(buffered_, 0, end);
      buffered_.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return LinkResult::ok();
    }
    if (buffered_.size() > kLongestLine) return lose(LinkResult::lost("not a rigctld reply"));
    char chunk[512];
    const ssize_t got = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got > 0) {
      buffered_.append(chunk, std::size_t(got));
      continue;
    }
    if (got == 0) return lose(LinkResult::lost("connection closed"));
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return lose(lostBySystem(errno));
    if (!waitForSocket(fd_, POLLIN, deadline) || Clock::now() >= deadline) return lose(LinkResult::lost("no reply"));
  }
}

LinkResult RigctldSession::status() {
  std::string line;
  if (LinkResult read = readLine(Clock::now() + replyLimit_, line); !read.isOk()) return read;
  int code = 0;
  if (!readStatusLine(line, code)) return lose(LinkResult::lost("not a rigctld reply"));
  if (code == 0) return LinkResult::ok();
  LinkResult refused = hamlibResult(code);
  if (refused.isLost()) close();
  return refused;
}

LinkResult RigctldSession::set(std::string_view command) {
  if (LinkResult sent = send(command); !sent.isOk()) return sent;
  return status();
}

LinkResult RigctldSession::setBoth(std::string_view first, std::string_view second) {
  std::string both(first);
  both += '\n';
  both += second;
  if (LinkResult sent = send(both); !sent.isOk()) return sent;
  LinkResult firstDone = status();
  if (firstDone.isLost()) return firstDone;
  LinkResult secondDone = status();
  return firstDone.isOk() ? secondDone : firstDone;
}

LinkResult RigctldSession::ask(std::string_view command, std::size_t lines, std::vector<std::string>& values) {
  values.clear();
  if (LinkResult sent = send(command); !sent.isOk()) return sent;
  const Clock::time_point deadline = Clock::now() + replyLimit_;
  std::string line;
  while (values.size() < lines) {
    if (LinkResult read = readLine(deadline, line); !read.isOk()) return read;
    // A refusal comes in place of the first value.
    int code = 0;
    if (values.empty() && readStatusLine(line, code)) {
      LinkResult refused = code == 0 ? hamlibResult(-RIG_EPROTO) : hamlibResult(code);
      if (refused.isLost()) close();
      return refused;
    }
    values.push_back(line);
  }
  return LinkResult::ok();
}

}  // namespace ky
