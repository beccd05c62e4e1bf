// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>

#include "station/station_settings.h"

namespace ky {

// Why the settings' satellite has no element set, in one line of at most
// `room` columns for the element-set message page: "AO-40 is not in
// nasa.all", "nasa.all is empty", "nasa.all holds no element set",
// "nasa.all cannot be read: no such file or directory", "nasa.all is a
// folder", "nasa.all is not a regular file" (a pipe, a device), "the set of
// AO-40 in nasa.all is damaged", "no satellite is named". A long path is cut
// at its front, so its file name shows.
std::string missingElementsText(const StationSettings& settings, std::size_t room);

// The same for a set that was found but that the orbit model cannot
// compute: "AO-40 cannot be computed: " and why.
std::string uncomputableElementsText(const StationSettings& settings, const std::string& why, std::size_t room);

}  // namespace ky
