#include "hardware/link_worker.h"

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

std::string linkLabel(std::string_view what, std::string_view addressText) {
  std::string label(what);
  label += ' ';
  label += addressText;
  return label;
}

void reportLinkChange(std::ostream& diag, const std::string& label, const LinkStatus& status) {
  // One write of the whole line, so lines of two links do not mix.
  diag << ("ky_pz: " + label + ": " + linkStatusText(status) + "\n") << std::flush;
}

}  // namespace ky
