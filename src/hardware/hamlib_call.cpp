// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/hamlib_call.h"

#include <hamlib/rig.h>

#include <cctype>
#include <cerrno>

#include "hardware/link_timing.h"

namespace ky {

std::unique_lock<std::mutex> lockHamlib() {
  // One lock for every Hamlib call of every link: Hamlib keeps process-wide
  // state without locks of its own. A network model's open writes what the
  // daemon reports (a rotator's range, a radio's functions) into the
  // capabilities all handles of that model share; the backend lists are
  // filled at the first handle; the error texts come from one message history.
  static std::mutex hamlib;
  return std::unique_lock(hamlib);
}

std::vector<std::pair<std::string, std::string>> hamlibSettings(const HamlibAddress& address,
                                                                std::string_view pathToken,
                                                                const std::string& daemonPathname) {
  const std::string path(pathToken);
  if (address.kind == HamlibAddress::Kind::Daemon)
    return {{path, daemonPathname}, {"timeout", std::to_string(kHamlibReplyTimeout.count())}, {"retry", "0"}};
  std::vector<std::pair<std::string, std::string>> settings;
  if (address.device != "none") settings.emplace_back(path, address.device);
  if (address.speed > 0) settings.emplace_back("serial_speed", std::to_string(address.speed));
  return settings;
}

void quietHamlib() { rig_set_debug(RIG_DEBUG_NONE); }

LinkResult hamlibResult(int code, int savedErrno) {
  if (code == RIG_OK) return LinkResult::ok();
  const int positive = code < 0 ? -code : code;
  LinkResult result;
  // A reply that does not read (a protocol error) came over a connection
  // that works: the far end is there, only its answer is no good.
  const bool soft = RIG_IS_SOFT_ERRCODE(positive) || positive == RIG_EPROTO;
  result.kind = soft ? LinkResult::Kind::Refused : LinkResult::Kind::Lost;
  if (savedErrno != 0 && result.kind == LinkResult::Kind::Lost) {
    // A daemon that resets the connection in the middle of a reply: the read
    // meets ECONNRESET, or a write after it EPIPE.
    if (savedErrno == ECONNRESET || savedErrno == EPIPE) result.failure.what = "connection reset";
    else result.failure.errorNumber = savedErrno;
  } else {
    const char* text = rigerror2(code);
    std::string& what = result.failure.what;
    what = text ? text : "error " + std::to_string(positive);
    while (!what.empty() && std::isspace(static_cast<unsigned char>(what.back()))) what.pop_back();
    // "Invalid parameter" reads "invalid parameter"; "IO error" stays.
    if (what.size() > 1 && std::islower(static_cast<unsigned char>(what[1])))
      what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
  }
  return result;
}

LinkResult hamlibReading(int code, int savedErrno) {
  const int positive = code < 0 ? -code : code;
  if (positive != RIG_EPROTO) return hamlibResult(code, savedErrno);
  LinkResult ignored;
  ignored.readingIgnored = true;
  return ignored;
}

}  // namespace ky
