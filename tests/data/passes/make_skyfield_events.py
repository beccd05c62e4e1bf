#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes skyfield_events.csv: the rise, culmination and set events that
skyfield's find_events gives (SGP4, WGS72, the TLEs of pass_sets.tle) for a
few sets and stations, for checking the pass finder with the SGP4 engine:
its AOS, culmination and LOS times should agree within a second or two.

Debian's python3-skyfield and python3-sgp4 (scripts/setup.sh installs them);
run from anywhere:  /usr/bin/python3 tests/data/passes/make_skyfield_events.py
"""
import pathlib

import skyfield
from skyfield.api import EarthSatellite, load, wgs84

HERE = pathlib.Path(__file__).resolve().parent
STATIONS = {
    "Munich": (48.0, 11.0, 500),
    "Oulu": (65.05, 25.5, 10),
    "Svalbard": (78.23, 15.4, 100),
    "Sydney": (-33.87, 151.21, 50),
    "Tenerife": (28.3, -16.5, 2390),
}
# set, station, start (UTC), hours, minimum elevation: low, sun-synchronous,
# grazing (a low inclination seen from the edge of its reach), high
# elliptic, medium, geostationary always up and never up.
CASES = [
    ("KYSAT-LEO", "Munich", (2026, 6, 21, 12, 0, 0), 24, 0.0),
    ("KYSAT-LEO", "Oulu", (2026, 6, 21, 12, 0, 0), 24, 5.0),
    ("KYSAT-SSO", "Svalbard", (2026, 6, 21, 0, 0, 0), 24, 0.0),
    ("KYSAT-SSO", "Sydney", (2026, 6, 21, 0, 0, 0), 24, 5.0),
    ("KYSAT-EQ6", "Tenerife", (2026, 6, 21, 0, 0, 0), 24, 0.0),
    ("KYSAT-HEO", "Oulu", (2026, 6, 21, 0, 0, 0), 72, 0.0),
    ("AO-40", "Munich", (2026, 6, 21, 0, 0, 0), 72, 0.0),
    ("KYSAT-GPS", "Sydney", (2026, 6, 21, 0, 0, 0), 48, 0.0),
    ("KYSAT-QO", "Oulu", (2026, 6, 21, 0, 0, 0), 48, 0.0),
    ("KYSAT-GOES", "Oulu", (2026, 6, 21, 0, 0, 0), 48, 0.0),
]
EVENTS = {0: "aos", 1: "culmination", 2: "los"}


def events_between(satellite, place, t0, t1, min_deg):
    """find_events over [t0, t1), searched from a moment before t0 at which the
    satellite is below min_deg up to a day after t1. find_events brackets
    each rise and set between two maxima (or a maximum and an end of its
    span): it misses the set of a pass in progress at its start and the rise
    after it when no maximum lies between them (a 12-hour orbit, say), and a
    rise shortly before its end whose maximum lies after it."""
    ts = t0.ts
    begin = t0
    for _ in range(2 * 24 * 6):
        alt, _, _ = (satellite - place).at(begin).altaz()
        if alt.degrees < min_deg:
            break
        begin = ts.tt_jd(begin.tt - 10 / 1440)
    times, events = satellite.find_events(place, begin, ts.tt_jd(t1.tt + 1), altitude_degrees=min_deg)
    keep = (times.tt >= t0.tt) & (times.tt < t1.tt)
    return times[keep], events[keep]


def main():
    ts = load.timescale()
    lines = (HERE / "pass_sets.tle").read_text().splitlines()
    sets = {lines[i].strip(): (lines[i + 1], lines[i + 2]) for i in range(0, len(lines) - 2, 3)}
    out = [
        "# skyfield " + skyfield.__version__ + " find_events (SGP4, WGS72) for sets of pass_sets.tle,",
        "# written by make_skyfield_events.py. For the SGP4 engine's check of the pass finder: its AOS,",
        "# culmination and LOS should lie within a second or two of these (the classic model differs",
        "# from SGP4 by more, and is checked against itself second by second instead).",
        "# A satellite that never sets has culminations alone (KYSAT-QO from Oulu); a case without",
        "# events is one row 'none' that says whether it is up at the start or down (never up).",
        "set,station,latitude_deg,longitude_deg,height_m,start_utc,hours,min_elevation_deg,event,utc,"
        "azimuth_deg,elevation_deg",
    ]
    for name, station, start, hours, min_deg in CASES:
        satellite = EarthSatellite(*sets[name], name, ts)
        lat, lon, height = STATIONS[station]
        place = wgs84.latlon(lat, lon, elevation_m=height)
        t0 = ts.utc(*start)
        t1 = ts.utc(start[0], start[1], start[2], start[3] + hours, start[4], start[5])
        times, events = events_between(satellite, place, t0, t1, min_deg)
        head = (f"{name},{station},{lat},{lon},{height},{t0.utc_strftime('%Y-%m-%dT%H:%M:%SZ')},{hours},"
                f"{min_deg}")
        if len(times) == 0:
            alt, az, _ = (satellite - place).at(t0).altaz()
            state = "up" if alt.degrees > min_deg else "down"
            out.append(f"{head},none,{state},{az.degrees:.3f},{alt.degrees:.3f}")
        for t, event in zip(times, events):
            alt, az, _ = (satellite - place).at(t).altaz()
            stamp = t.utc_strftime("%Y-%m-%dT%H:%M:%S.%fZ")[:23] + "Z"
            out.append(f"{head},{EVENTS[int(event)]},{stamp},{az.degrees:.3f},{alt.degrees:.3f}")
    (HERE / "skyfield_events.csv").write_text("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
