// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From the model to what the station sees, at an exact instant: the TEME
// state turned into the Earth-fixed frame by the Greenwich mean sidereal time
// (IAU 1982, of UT1 as given, else of UTC), the Earth's rotation taken out of the
// velocity, and the look angles from a station on WGS-84, in the same record
// and with the same meanings as the classic model's.
//
//   const ElementLinesResult read = readElementLines(line1, line2);
//   const InitResult init = initialise(read.elements);        // once per set
//   const Station station = stationOnWgs84(latDeg, lonDeg, heightM);  // once
//   const LookResult look = lookAnglesAt(init.satellite, station, instant);
//   if (look.error != Error::None) show(messageOf(look.error));
#include "orbit/look_angles.h"
#include "orbit/utc_instant.h"
#include "sgp4/satellite.h"
#include "sgp4/wgs84.h"

namespace ky::sgp4 {

// Minutes from the element epoch to the instant (negative before it).
double minutesSinceEpoch(const Satellite& satellite, UtcInstant instant);

// The satellite's position and velocity in the Earth-fixed frame; the
// velocity is the one seen from the rotating Earth. The Earth is turned by
// the sidereal time of UT1, `ut1MinusUtcS` after the instant's UTC.
using EarthFixedState = SatelliteState;
EarthFixedState earthFixedAt(const Satellite& satellite, UtcInstant instant, ResonanceCursor* cursor = nullptr,
                             double ut1MinusUtcS = 0);

// The look angles of an Earth-fixed state:
// - azimuth from north through east, 0 to 360; elevation above the plane
//   normal to the station's ellipsoid normal;
// - range, and range rate positive when the satellite recedes (the Doppler
//   figures come from it: radio/doppler.h);
// - subLatitudeDeg the geodetic latitude, subLongitudeDeg east 0 to 360, and
//   heightKm the height above the WGS-84 ellipsoid, the figures other
//   trackers and maps give (the classic model's are geocentric and above a
//   sphere);
// - orbitNumber the revolution number of the set plus one each time the mean
//   anomaly has passed zero since the epoch, and meanAnomaly256 the mean
//   anomaly in 256ths of a turn, 0 to 255.
LookAngles lookAnglesFrom(const Satellite& satellite, const EarthFixedState& state, const Station& station);

struct LookResult {
  LookAngles angles;  // all zero when error is not None
  Error error = Error::None;
};
LookResult lookAnglesAt(const Satellite& satellite, const Station& station, UtcInstant instant,
                        ResonanceCursor* cursor = nullptr);

}  // namespace ky::sgp4
