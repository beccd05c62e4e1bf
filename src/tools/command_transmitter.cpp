// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/command_transmitter.h"

#include <ostream>

#include "station/passband.h"
#include "station/transmitter_catalogue.h"
#include "tools/command_messages.h"
#include "format/decimal_text.h"

namespace ky {

// Looks up the transmitter with the requested uuid and stores a copy in the options. Problems in
// the files cost a warning each, and the search goes on with what was read. An empty return means
// either that no uuid was given or that the transmitter was found; options.transmitter is set only
// after the checks have passed.
std::optional<int> findCommandTransmitter(PredictOptions& options, std::ostream& err) {
  if (options.transmitterUuid.empty()) return std::nullopt;
  TransmitterCatalogue catalogue;
  const TransmitterFiles files = transmitterFilesOf(options.settings, options.stationFolder);
  catalogue.refresh(files);
  for (const std::string& problem : catalogue.read().problems) sayWarning(err, "warning: " + problem);
  for (const Transmitter& t : catalogue.read().transmitters) {
    if (t.uuid != options.transmitterUuid) continue;
    if (!t.noradCatId)
      return failWith(err, ExitStatus::DataError, "transmitter " + t.uuid + " names no satellite (norad_cat_id)");
    const double width = passbandWidthHz(t);
    // The upper edge belongs to the passband: with a width of 20000 Hz, 20000 passes and 20001 is
    // refused. With a width of 0, a place of 0 still passes.
    if (options.passbandPlaceHz && *options.passbandPlaceHz > width)
      return failWith(err, ExitStatus::Usage,
                      width > 0 ? "--passband-place lies outside the passband of " + t.uuid + ": 0 to " +
                                      generalText(width, 9) + " Hz"
                                : "--passband-place is for a transmitter with a downlink range; " + t.uuid +
                                      " has one frequency");
    options.transmitter = t;
    return std::nullopt;
  }
  return failWith(err, ExitStatus::DataError,
                  "no transmitter " + options.transmitterUuid + " in " + files.database + " or " + files.own);
}

}  // namespace ky
