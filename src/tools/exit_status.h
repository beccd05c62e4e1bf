// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// What ky_pz-predict's exit status tells a script, every command alike, in
// the style of sysexits.h.
enum class ExitStatus : int {
  Ok = 0,            // what was asked was printed (an "always up" line included)
  FewerPasses = 1,   // fewer passes than asked before the span or the orbit ended
  Usage = 64,        // the command line is wrong
  DataError = 65,    // damaged elements, transmitters or settings; a satellite not in the file; an orbit that failed
  NoInput = 66,      // an input file missing or unreadable
  CannotCreate = 73, // an output that cannot be created
  IoError = 74,      // an input or output error
  TryLater = 75,     // the network, a reply that is not HTTP, the time limit, another update running
};

inline int exitCode(ExitStatus status) { return static_cast<int>(status); }

}  // namespace ky
