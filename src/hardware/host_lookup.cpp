// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/host_lookup.h"

#include <netdb.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "hardware/link_thread.h"

namespace ky {

// Turns a host and port into socket addresses by a deadline, keeping the blocking resolver off the
// caller's thread. find() resolves a numeric host directly; for a name it starts a detached helper
// and waits on the Request they share. The mutex guards finished and result, while host and port
// are filled in before the helper starts and only read afterwards. Shared ownership keeps the
// Request alive for whichever side lets go last.
struct HostLookup::Request {
  std::string host;
  int port = 0;
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  HostAddresses result;
};

namespace {

HostAddresses lookUp(const std::string& host, int port, bool numericOnly) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type the resolver may list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = numericOnly ? AI_NUMERICHOST : 0;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr)
    return HostAddresses::failed(Failure{"host not found", {}, 0});
  std::vector<HostAddress> addresses;
  for (const addrinfo* at = found; at != nullptr; at = at->ai_next) {
    HostAddress one;
    if (at->ai_addrlen > sizeof one.address) continue;
    std::memcpy(&one.address, at->ai_addr, at->ai_addrlen);
    one.size = at->ai_addrlen;
    one.family = at->ai_family;
    addresses.push_back(one);
  }
  ::freeaddrinfo(found);
  // Entries too large for the storage were skipped, so the list can be empty here; a success holds
  // at least one address.
  if (addresses.empty()) return HostAddresses::failed(Failure{"host not found", {}, 0});
  return HostAddresses::of(std::move(addresses));
}

// AI_NUMERICHOST forbids a name server query, so this can run on the caller's thread without a
// long wait.
bool isNumericHost(const std::string& host) {
  addrinfo hints{};
  hints.ai_flags = AI_NUMERICHOST;
  addrinfo* found = nullptr;
  const bool numeric = ::getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0;
  if (found) ::freeaddrinfo(found);
  return numeric;
}

}  // namespace

HostLookup::HostLookup() = default;
HostLookup::~HostLookup() = default;
HostLookup::HostLookup(HostLookup&&) noexcept = default;
HostLookup& HostLookup::operator=(HostLookup&&) noexcept = default;

HostAddresses HostLookup::find(const std::string& host, int port, std::chrono::steady_clock::time_point deadline,
                               const SocketWatch* watch) {
  if (isNumericHost(host)) return lookUp(host, port, true);
  // After a time-out the request is still here, so asking again for the same host and port joins
  // the running helper; another port alone starts a new one.
  if (!inFlight_ || inFlight_->host != host || inFlight_->port != port) {
    // An unfinished look-up of another name is left to its helper.
    inFlight_ = std::make_shared<Request>();
    inFlight_->host = host;
    inFlight_->port = port;
    startLinkThread([request = inFlight_] {
      // Looked up without the mutex, so find() can go on checking its deadline and the watch.
      HostAddresses found = lookUp(request->host, request->port, false);
      std::lock_guard lock(request->mutex);
      request->result = std::move(found);
      request->finished = true;
      request->done.notify_all();
    }).detach();
  }
  const std::shared_ptr<Request> request = inFlight_;
  std::unique_lock lock(request->mutex);
  // In short slices, to see the watch shut meanwhile.
  constexpr std::chrono::milliseconds kSlice{20};
  while (!request->finished) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline || (watch && watch->isShut())) return HostAddresses::failed(Failure{"host name lookup timed out", {}, 0});
    // With 50 ms left, the waits are at most 20, 20 and 10 ms.
    request->done.wait_until(lock, std::min(deadline, now + kSlice), [&] { return request->finished; });
  }
  HostAddresses result = request->result;
  lock.unlock();
  inFlight_.reset();  // the next try looks the name up afresh
  return result;
}

std::string numericPathname(const HostAddress& address) {
  char host[NI_MAXHOST] = "";
  char service[NI_MAXSERV] = "";
  if (::getnameinfo(reinterpret_cast<const sockaddr*>(&address.address), address.size, host, sizeof host, service,
                    sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
    return "";
  // The brackets keep the colons of an IPv6 address apart from the one before the port.
  const bool v6 = address.family == AF_INET6;
  return (v6 ? "[" + std::string(host) + "]" : std::string(host)) + ":" + service;
}

}  // namespace ky
