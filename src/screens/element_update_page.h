// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/framebuffer.h"
#include "platform/platform.h"
#include "station/element_download.h"
#include "station/station_settings.h"

namespace ky {

// Where the F4 page puts what belongs to fetching element files: the key's
// line under "<d>" and "<t>", and the age of the selected set in the free
// row between the frequencies and "8. See".
inline constexpr int kUpdateKeyRow = 23, kUpdateKeyColumn = 44;
inline constexpr int kElementAgeRow = 15, kElementAgeColumn = 45;

// "<u> Update NORAD file".
void drawElementUpdateKey(Framebuffer& screen);

// Days from the epoch of the selected set to the clock; nothing for the sun
// or when the set is not found.
std::optional<double> elementSetAgeDays(const StationSettings& settings, Clock& clock);
// "Set age:   12.3 days" at its place, or the place cleared.
void drawElementAge(Framebuffer& screen, const StationSettings& settings, Clock& clock);

// The "u" key: asks for the address (the last one used is shown, Enter keeps
// it, Esc leaves without a download), fetches the element file with progress
// on the prompt row (Esc stops it), and returns what the page then says:
// "Updated: 142 sets, AO-40 among them", "Unchanged: 142 sets, AO-40 among
// them" (the server's file is no newer) or "Not updated: HTTP 404" (nothing
// after Esc at the prompt).
std::string runElementUpdate(Platform& platform, StationSettings& settings, const DownloadLimits& limits = {});

}  // namespace ky
