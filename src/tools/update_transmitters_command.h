// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "station/element_download.h"

namespace ky {

// The first word of the command line that is no option and no option's
// value is "update-transmitters" (and no --help asks for the usage).
bool isUpdateTransmittersCommand(const std::vector<std::string>& arguments);

// ky_pz-predict update-transmitters [--url URL] [--transmitters FILE]
//                                   [--settings FILE] [--no-settings] [--quiet]
//                                   [--time-limit SECONDS]:
// fetches the transmitter data from URL (else the settings' value 25, else
// the SatNOGS DB's address) and puts it in place of FILE (else the settings'
// value 24, else transmitters.json beside the settings) by the update the
// element file has, with its summary line ("transmitters.json updated: 3412
// transmitters"), its failure lines and its statuses (update-elements).
int runUpdateTransmittersCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                                 bool showProgress, const DownloadLimits& limits = {});

}  // namespace ky
