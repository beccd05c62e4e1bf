// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/link_thread.h"

#include <pthread.h>
#include <signal.h>

namespace ky {

std::thread startLinkThread(std::function<void()> start) {
  // The new thread inherits the mask of the one that starts it.
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  std::thread thread(std::move(start));
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return thread;
}

}  // namespace ky
