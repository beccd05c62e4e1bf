// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/socket_watch.h"

#include <sys/socket.h>

#include <mutex>
#include <vector>

namespace ky {

// Lets one thread wake another that is blocked on a socket, by keeping the descriptors in use and
// a lasting shut flag under one mutex. A descriptor is watched while calls wait on it and must be
// unwatched before it is closed. The state sits on the heap because a mutex cannot be moved; a
// watch moved from has none and may only be destroyed or assigned to.
struct SocketWatch::State {
  std::mutex mutex;
  std::vector<int> fds;
  bool shut = false;
};

SocketWatch::SocketWatch() : state_(std::make_unique<State>()) {}
SocketWatch::~SocketWatch() = default;
SocketWatch::SocketWatch(SocketWatch&&) noexcept = default;
SocketWatch& SocketWatch::operator=(SocketWatch&&) noexcept = default;

void SocketWatch::watch(int fd) {
  if (fd < 0) return;
  std::lock_guard lock(state_->mutex);
  state_->fds.push_back(fd);
  // Tested under the lock that shut() takes, so a descriptor arriving around that call is caught
  // here or by its loop.
  if (state_->shut) ::shutdown(fd, SHUT_RDWR);
}

void SocketWatch::unwatch(int fd) {
  std::lock_guard lock(state_->mutex);
  std::erase(state_->fds, fd);
}

void SocketWatch::shut() {
  std::lock_guard lock(state_->mutex);
  state_->shut = true;
  // The descriptors are shut down but not closed: closing stays with their owner.
  for (const int fd : state_->fds) ::shutdown(fd, SHUT_RDWR);
}

bool SocketWatch::isShut() const {
  std::lock_guard lock(state_->mutex);
  return state_->shut;
}

}  // namespace ky
