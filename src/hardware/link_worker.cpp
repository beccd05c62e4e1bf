// SPDX-License-Identifier: GPL-3.0-or-later
#include "hardware/link_worker.h"

#include <mutex>
#include <sstream>

namespace ky {

std::string linkLabel(std::string_view what, std::string_view addressText) {
  std::string label(what);
  label += ' ';
  label += addressText;
  return label;
}

namespace {

// The links' threads take turns on the diagnostics stream: a stream that is
// not standard error (a test's) is no safer to share than any object.
std::mutex& linesLock() {
  static std::mutex lines;
  return lines;
}

}  // namespace

void writeLinkLine(std::ostream& diag, const std::string& label, const std::string& text) {
  const std::lock_guard lock(linesLock());
  diag << ("ky_pz: " + label + ": " + text + "\n") << std::flush;
}

std::string linkLinesSoFar(const std::ostringstream& diag) {
  const std::lock_guard lock(linesLock());
  return diag.str();
}

}  // namespace ky
