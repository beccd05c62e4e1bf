// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

namespace ky {

// The socket a link's calls are waiting on, for another thread to shut: a
// link closed in the background gets a hard limit, after which its socket
// is shut so that a read that hangs returns and the link's thread ends.
// Watching, unwatching and shutting may come from different threads.
class SocketWatch {
 public:
  SocketWatch();
  ~SocketWatch();
  SocketWatch(SocketWatch&&) noexcept;
  SocketWatch& operator=(SocketWatch&&) noexcept;

  // From now on `fd` is the socket to shut (-1: none). A watch that has been
  // shut shuts a socket given later at once.
  void watch(int fd);
  // Forgets `fd` (before it is closed, so a number used again is never shut).
  void unwatch(int fd);
  // Shuts the socket watched, both ways; later ones too.
  void shut();
  // Whether shut() was called: a wait that has no socket (a name look-up)
  // gives up too.
  bool isShut() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ky
