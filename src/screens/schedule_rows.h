// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "passes/pass_finder.h"
#include "screens/schedule_job.h"

namespace ky {

// The lines of the schedule page's list, kScheduleRowWidth columns each:
// the satellite (kOldSetMark after it when its set is older than the main
// screen's kOldSetAgeDays), the AOS date (mm-dd) and time (hh:mm:ss UTC, to
// the nearest second),
// the duration, the maximum elevation and its azimuth, the AOS and LOS
// azimuths (whole degrees), and the time from `now` to AOS ("in 1:23",
// "now" while the pass is up). A satellite that never sets reads "always
// up" with its highest point; an AOS or LOS beyond the search reads "-".
inline constexpr std::size_t kScheduleRowWidth = 76;
inline constexpr std::size_t kScheduleNameRoom = 16;
inline constexpr std::string_view kOldSetMark = "*";

std::string scheduleHeaderText();
std::string scheduleRowText(std::string_view name, const FoundPass& pass, UtcInstant now, bool oldSet = false);

// The last column alone: "in h:mm" to AOS (the minutes rounded up, so the
// last minute reads "in 0:01"; past 99 hours "in 123 h"), "now" from AOS to
// LOS and for a satellite that never sets, "" once the pass is over.
std::string timeToAosText(const FoundPass& pass, UtcInstant now);

// The search of the list: `typed` begins the satellite's name (capitals and
// small letters alike) or its catalogue number. An empty text matches none.
bool beginsWithTyped(std::string_view name, std::string_view catalogueNumber, std::string_view typed);

// The row of a satellite whose orbit ends: its date and time under the AOS
// columns, then "decayed about then" (or that the model fails then).
std::string scheduleEndRowText(std::string_view name, const OrbitEnd& end, bool oldSet = false);

// The name the list shows: the set's name without the "0 " of the three-line
// form; the favourite as typed, or the catalogue number, for a set without one.
std::string scheduleNameOf(const ScheduleSatellite& satellite);

// The catalogue number as line 1 carries it ("25544", "A0001"); empty when
// its columns hold none (the sun).
std::string catalogueTextOf(const NamedElementSet& set);

// Where the page is in a long list: "17-32 of 85 passes"; "12 passes" when
// all fit. Other lists name what they hold ("transmitter", "transmitters").
std::string pagePositionText(std::size_t first, std::size_t shown, std::size_t total, std::string_view one = "pass",
                             std::string_view many = "passes");

}  // namespace ky
