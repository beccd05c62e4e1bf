// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "station/element_download.h"

namespace ky {

// The first word of the command line that is no option and no option's
// value is "update-elements" (and no --help asks for the usage).
bool isUpdateElementsCommand(const std::vector<std::string>& arguments);

// ky_pz-predict update-elements [--url URL] [--elements FILE] [--settings FILE]
//                               [--no-settings] [--keep-missing] [--quiet]
//                               [--time-limit SECONDS]:
// fetches the element file from URL (else the settings' address, else the
// default one) and puts it in place of FILE (else the settings' element
// file). The settings are taken as for the other commands. One summary line
// on `out` (none with --quiet; then, when `err` is the journal, one
// information line there) and status 0 when the file was updated or is
// unchanged; else one line on `err` that names the file, its folder and the
// address, and the status of its failure: DataError (bad content, a
// refusal), CannotCreate or IoError (what the system could not do here) or
// TryLater (the network, a busy server, another update running, a reply
// that is no HTTP, the time limit: 300 s unless --time-limit says
// otherwise). A satellite that a settings file names and the new file
// lacks, and what went wrong once the new file was in place, are warning
// lines on `err`. With `showProgress` (and without --quiet) the bytes so
// far are shown on `err` on one line that is rewritten (for a terminal).
int runUpdateElementsCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                             bool showProgress, const DownloadLimits& limits = {});

}  // namespace ky
