// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <string>
#include <string_view>

#include "hardware/hamlib_address.h"
#include "hardware/host_lookup.h"
#include "hardware/link_status.h"
#include "hardware/socket_watch.h"

namespace ky {

// The program's own first exchange with a daemon, before Hamlib connects:
// the host looked up and the connection made within a time limit (Hamlib's
// own connect has none and holds the lock every link shares), and one
// question asked whose reply must come as the daemon gives it, so a peer
// that talks but is no daemon (a flood of bytes, lines of a GPS) is not
// taken for one. The session stays open until Hamlib's own connection is
// up and is then left with "q", as a client leaves: a connection closed at
// once before Hamlib's trips rigctld 4.5, which then drops the next one.
class DaemonProbe {
 public:
  // `question`: "\chk_vfo" for rigctld (it answers 0 or 1: whether its
  // commands name the VFO), "\dump_state" for rotctld (its first line is a
  // whole number).
  DaemonProbe(std::string_view daemonName, std::string_view question)
      : daemonName_(daemonName), question_(question) {}
  ~DaemonProbe();
  DaemonProbe(const DaemonProbe&) = delete;
  DaemonProbe& operator=(const DaemonProbe&) = delete;

  // Looks up, connects and asks within `limit`. Off reasons: "host not
  // found", "host name lookup timed out", "connection refused", "connection
  // timed out", "no reply", "not a rigctld reply".
  LinkResult reach(const HamlibAddress& address, HostLookup& lookup, SocketWatch& watch,
                   std::chrono::milliseconds limit);

  // After a reach: the address reached in numeric form for Hamlib (no second
  // name look-up), and the first line of the reply.
  const std::string& pathname() const { return pathname_; }
  const std::string& reply() const { return reply_; }
  // Leaves the session ("q", then closed); also done on destruction.
  void leave();

  // After a reach: the session's socket for the caller to go on with (still
  // watched by the watch given to reach), no longer the probe's; -1 when
  // none was reached.
  int release();

 private:
  // How a connection that was taken failed to give a word.
  enum class Wordless { No, Silent, ClosedAtOnce };

  // One connection and question, to the first of `addresses` that takes it
  // by `deadline`, its reply's first line by `wordBy`. rigctld 4.5 closes a
  // connection it takes while the thread of one just closed is ending (it
  // closes the reused descriptor), or never serves it.
  LinkResult ask(const std::vector<HostAddress>& addresses, std::chrono::steady_clock::time_point deadline,
                 std::chrono::steady_clock::time_point wordBy, SocketWatch& watch, Wordless& wordless);

  std::string daemonName_, question_;
  std::string pathname_, reply_;
  int fd_ = -1;
  SocketWatch* watch_ = nullptr;
};

// Whether `line` (without its line end) is a line a daemon answers with: a
// whole number ("0", "1", "CHKVFO 1" from older rigctld) or a status
// ("RPRT -1" for a question it does not know).
bool isDaemonReply(std::string_view line);

// Whether rigctld's answer to "\chk_vfo" says its commands name the VFO
// (it runs with --vfo).
bool daemonNamesVfo(std::string_view line);

}  // namespace ky
