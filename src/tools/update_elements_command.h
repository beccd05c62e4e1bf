#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "station/element_download.h"

namespace ky {

// The first word of the command line that is no option and no option's
// value is "update-elements" (and no --help asks for the usage).
bool isUpdateElementsCommand(const std::vector<std::string>& arguments);

// ky_pz-predict update-elements [--url URL] [--elements FILE] [--settings FILE]:
// fetches the element file from URL (else the settings' address, else the
// default one) and puts it in place of FILE (else the settings' element
// file). The settings are taken as for the other commands. One summary line
// on `out` and status 0, or one line on `err` and status 2. With `showProgress` the bytes so far are shown on `err` on one
// line that is rewritten (for a terminal).
int runUpdateElementsCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                             bool showProgress, const DownloadLimits& limits = {});

}  // namespace ky
