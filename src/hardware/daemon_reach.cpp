/*
 * Finds out whether a daemon's host takes TCP connections by resolving the name and trying its
 * addresses in list order until one connects. Each attempt opens its own non-blocking socket,
 * closes it whatever the outcome and hands back an errno, with 0 for success.
 */
#include "hardware/daemon_reach.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/error_text.h"

namespace ky {
namespace {

// One address of the host: 0 when it took the connection, else an errno
// (ETIMEDOUT when it did not answer in time).
int connectWithin(const addrinfo& at, std::chrono::milliseconds timeout) {
  const int fd = ::socket(at.ai_family, at.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at.ai_protocol);
  if (fd < 0) return errno;
  int error = 0;
  if (::connect(fd, at.ai_addr, at.ai_addrlen) != 0) {
    error = errno;
    // A non-blocking connect usually reports EINPROGRESS and finishes later; any other error is
    // already the final answer.
    if (error == EINPROGRESS) {
      pollfd wait{fd, POLLOUT, 0};
      int ready = 0;
      do ready = ::poll(&wait, 1, int(timeout.count()));
      while (ready < 0 && errno == EINTR);
      socklen_t size = sizeof error;
      // Readiness only says that the attempt has ended. SO_ERROR tells how, and replaces
      // EINPROGRESS in error with 0 on success.
      if (ready == 0) error = ETIMEDOUT;
      else if (ready < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    }
  }
  ::close(fd);
  return error;
}

}  // namespace

LinkResult reachDaemon(const HamlibAddress& address, std::chrono::milliseconds timeout) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(address.port);
  if (::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr)
    return {LinkResult::Kind::Lost, "host not found"};
  const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);
  int error = 0;
  // Each address gets the timeout to itself, and when all fail the error of the last one is
  // reported.
  for (const addrinfo* at = found; at != nullptr; at = at->ai_next) {
    error = connectWithin(*at, timeout);
    if (error == 0) return LinkResult::ok();
  }
  return {LinkResult::Kind::Lost, plainErrorText(error)};
}

}  // namespace ky
