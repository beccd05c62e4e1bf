// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/command_messages.h"

#include <cerrno>
#include <ostream>
#include <unistd.h>

#include "format/decimal_text.h"
#include "platform/error_text.h"
#include "platform/regular_file.h"
#include "station/element_sets.h"

namespace ky {

int endOfOutput(std::ostream& out, std::ostream& err) {
  errno = 0;
  out.flush();
  if (out) return 0;
  const int error = errno;
  err << kMessagePrefix << "the output could not be written"
      << (error != 0 ? ": " + plainErrorText(error) : std::string()) << '\n';
  return 2;
}

std::string notFoundMessage(const StationSettings& settings) {
  std::string message = "Kepler data not found: satellite \"" + settings.satelliteName + "\" in element file \"" +
                        settings.elementFileName + "\"";
  const int fd = openRegularFile(settings.elementFileName);
  if (fd < 0) return message + " (" + (errno == EINVAL ? std::string("not a regular file") : plainErrorText(errno)) + ")";
  ::close(fd);
  return message;
}

std::optional<NamedElementSet> loadCommandSet(const StationSettings& settings, std::ostream& err) {
  std::optional<NamedElementSet> set = findNamedElementSet(settings.elementFileName, settings.satelliteName);
  if (!set) err << kMessagePrefix << notFoundMessage(settings) << '\n';
  return set;
}

std::string daysText(double days) { return generalText(days, 6); }

}  // namespace ky
