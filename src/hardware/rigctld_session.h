// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/link_status.h"
#include "hardware/socket_watch.h"

namespace ky {

// One session with rigctld in its line protocol (rigctld(1), the default
// protocol): a command on one line; a setting is answered "RPRT 0" or
// "RPRT -n", a question with its values one a line, or "RPRT -n". Spoken
// here rather than through Hamlib's network model, which reads every
// frequency back after setting it: one round trip a setting instead of two.
// Each reply must come within the limit, or the session counts as lost (a
// daemon that has stopped answering, or one whose replies no longer match
// the questions). On the link's thread; the socket is shut from any thread
// through the watch it was given.
class RigctldSession {
 public:
  RigctldSession() = default;
  // Takes over `fd`, a connected socket the watch already watches.
  RigctldSession(int fd, SocketWatch& watch, std::chrono::milliseconds replyLimit)
      : fd_(fd), watch_(&watch), replyLimit_(replyLimit) {}
  ~RigctldSession() { close(); }
  RigctldSession(RigctldSession&& other) noexcept;
  RigctldSession& operator=(RigctldSession&& other) noexcept;
  RigctldSession(const RigctldSession&) = delete;
  RigctldSession& operator=(const RigctldSession&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // Leaves the session as a client leaves ("q"), and closes the socket.
  void close();

  // A setting: ok for "RPRT 0"; "RPRT -n" as Hamlib's code -n reads (a
  // refusal leaves the link up); lost when no reply comes in time, the
  // connection ends, or the reply is no status line.
  LinkResult set(std::string_view command);
  // Two settings sent at once, then their replies read: the daemon takes
  // the second right after the first, before another client's command that
  // waits meanwhile. The first failure, as for one.
  LinkResult setBoth(std::string_view first, std::string_view second);
  // A question answered with `lines` values: they are left in `values`;
  // "RPRT -n" instead is the daemon's refusal, as for a setting.
  LinkResult ask(std::string_view command, std::size_t lines, std::vector<std::string>& values);

 private:
  LinkResult send(std::string_view command);
  // The status line that answers a setting.
  LinkResult status();
  // The next line of the reply, without its end.
  LinkResult readLine(std::chrono::steady_clock::time_point deadline, std::string& line);
  LinkResult lose(LinkResult why);

  int fd_ = -1;
  SocketWatch* watch_ = nullptr;
  std::chrono::milliseconds replyLimit_{1000};
  std::string buffered_;  // what came after the last line read
};

// A status line's code: "RPRT 0" is 0, "RPRT -11" -11; nothing for a line
// that is no status.
bool readStatusLine(std::string_view line, int& code);

}  // namespace ky
