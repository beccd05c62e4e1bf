#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes decay_sets.tle and decay_events.csv: element sets whose orbits end
within days of their epochs (two real ones of the published verification
sets, with drag terms as large as a re-entering body's, and sets made here
with a fixed seed), when python-sgp4 first refuses each (its error code and
the instant, found on a 2-second grid from the epoch and narrowed to half a
second), a few instants long after that at which python-sgp4 gives a state
again without an error (the "phantom" states of a set past its decay, with
their distance from the Earth's centre), and skyfield's rises, culminations
and sets before the end for two stations. For checking that the program's
orbits end where the model first fails and that the passes before the end
are all found.

Debian's python3-skyfield and python3-sgp4 (scripts/setup.sh installs them):
    /usr/bin/python3 tests/data/passes/make_decay_events.py
"""
import math
import pathlib
import random

import numpy as np
import skyfield
from sgp4.api import Satrec
from skyfield.api import EarthSatellite, load, wgs84

HERE = pathlib.Path(__file__).resolve().parent
STATIONS = {"Munich": (48.0, 11.0, 500), "Oulu": (65.05, 25.5, 10)}
EVENTS = {0: "aos", 1: "culmination", 2: "los"}

# From SGP4-VER.TLE: SL-12 R/B 22312 (its orbit spent by drag) and a
# fragment of COSMOS 1375 (B* 0.135), which comes down hours after its epoch.
REAL = [
    ("SL-12 R/B",
     "1 22312U 93002D   06094.46235912  .99999999  81888-5  49949-3 0  3953",
     "2 22312  62.1486  77.4698 0308723 267.9229  88.7392 15.95744531 98783"),
    ("COSMOS 1375 DEB",
     "1 29141U 85108AA  06170.26783845  .99999999  00000-0  13519-0 0   718",
     "2 29141  82.4288 273.4882 0015848 277.2124  83.9133 15.93343074  6828"),
]
MADE = 14  # decaying sets made here


def checksum(line):
    return sum(int(c) if c.isdigit() else c == "-" for c in line[:68]) % 10


def with_checksum(line):
    return line[:68] + str(checksum(line))


def exponent_form(x):
    sign = "-" if x < 0 else " "
    x = abs(x)
    exponent = math.floor(math.log10(x)) + 1
    mantissa = round(x / 10 ** exponent * 1e5)
    if mantissa >= 100000:
        mantissa //= 10
        exponent += 1
    return f"{sign}{mantissa:05d}{'-' if exponent < 0 else '+'}{abs(exponent)}"


def first_error(satrec, days=20.0, step=2.0):
    """Seconds from the epoch to the first instant python-sgp4 refuses, and its code."""
    seconds = np.arange(0, days * 86400, step)
    errors, _, _ = satrec.sgp4_array(np.full_like(seconds, satrec.jdsatepoch),
                                     satrec.jdsatepochF + seconds / 86400)
    bad = np.nonzero(errors)[0]
    if len(bad) == 0:
        return None
    low, high = seconds[bad[0]] - step, seconds[bad[0]]
    while high - low > 0.5:
        middle = (low + high) / 2
        if satrec.sgp4(satrec.jdsatepoch, satrec.jdsatepochF + middle / 86400)[0]:
            high = middle
        else:
            low = middle
    return high, satrec.sgp4(satrec.jdsatepoch, satrec.jdsatepochF + high / 86400)[0]


def made_sets():
    """Low orbits with strong drag, kept when python-sgp4 ends them 0.3 to 12 days after the epoch."""
    rng = random.Random(35)
    sets = []
    while len(sets) < MADE:
        i = len(sets)
        inclination, raan = rng.uniform(20, 100), rng.uniform(0, 360)
        eccentricity, perigee, anomaly = rng.uniform(0.0002, 0.004), rng.uniform(0, 360), rng.uniform(0, 360)
        motion, bstar, ndot = rng.uniform(15.9, 16.35), rng.uniform(3e-4, 4e-3), rng.uniform(0.001, 0.05)
        number = 91000 + i
        ndot_text = (" %.8f" % ndot).replace(" 0.", " .")
        line1 = f"1 {number:05d}U 26040A   26172.25000000 {ndot_text:>10}  00000-0 {exponent_form(bstar)} 0  999"
        line2 = (f"2 {number:05d} {inclination:8.4f} {raan:8.4f} {round(eccentricity * 1e7):07d} "
                 f"{perigee:8.4f} {anomaly:8.4f} {motion:11.8f} 1000")
        line1, line2 = with_checksum(line1.ljust(68)), with_checksum(line2.ljust(68))
        found = first_error(Satrec.twoline2rv(line1, line2), days=12.0, step=30.0)
        if found is not None and found[0] > 0.3 * 86400:
            sets.append((f"KYSAT-DECAY-{i + 1:02d}", line1, line2))
    return sets


def phantoms(satrec, end_seconds):
    """A few instants after the end at which python-sgp4 gives a state without an error, the farthest first."""
    seconds = np.arange(end_seconds + 86400, end_seconds + 70 * 86400, 600.0)
    errors, positions, _ = satrec.sgp4_array(np.full_like(seconds, satrec.jdsatepoch),
                                             satrec.jdsatepochF + seconds / 86400)
    good = np.nonzero(errors == 0)[0]
    radii = np.linalg.norm(positions[good], axis=1)
    order = np.argsort(-radii)[:3]
    return [(seconds[good[k]], radii[k]) for k in order]


def crossing(topocentric, near, rising):
    """The horizon crossing within half a minute of find_events' time, narrowed on skyfield's own altitude:
    for these fast, low and decaying orbits find_events can be some seconds off."""
    ts = near.ts
    altitude = lambda t: topocentric.at(t).altaz()[0].degrees
    below, above = ts.tt_jd(near.tt - 30 / 86400), ts.tt_jd(near.tt + 30 / 86400)
    if not rising:
        below, above = above, below
    if not (altitude(below) < 0 < altitude(above)):
        return near
    for _ in range(40):
        middle = ts.tt_jd((below.tt + above.tt) / 2)
        if altitude(middle) > 0:
            above = middle
        else:
            below = middle
    return above


def main():
    ts = load.timescale()
    sets = REAL + made_sets()
    (HERE / "decay_sets.tle").write_text("".join(f"{n}\n{a}\n{b}\n" for n, a, b in sets))
    out = [
        "# python-sgp4 and skyfield " + skyfield.__version__ + " for the sets of decay_sets.tle, written by",
        "# make_decay_events.py. end: seconds from the epoch to the first instant python-sgp4 refuses,",
        "# and its error code; phantom: seconds from the epoch to an instant long after it at which it",
        "# gives a state again without an error, and that state's distance from the centre in km;",
        "# aos, culmination, los: skyfield's find_events for the station from the epoch to a minute",
        "# before the end.",
        "set,kind,station,seconds_or_utc,value",
    ]
    for name, line1, line2 in sets:
        satrec = Satrec.twoline2rv(line1, line2)
        found = first_error(satrec)
        if found is None:
            raise SystemExit(f"{name} does not decay within 20 days")
        end, code = found
        out.append(f"{name},end,,{end:.1f},{code}")
        for seconds, radius in phantoms(satrec, end):
            out.append(f"{name},phantom,,{seconds:.1f},{radius:.0f}")
        satellite = EarthSatellite(line1, line2, name, ts)
        epoch = satellite.epoch
        for station, (lat, lon, height) in STATIONS.items():
            place = wgs84.latlon(lat, lon, elevation_m=height)
            t1 = ts.tt_jd(epoch.tt + (end - 60) / 86400)
            times, events = satellite.find_events(place, epoch, t1, altitude_degrees=0.0)
            for t, event in zip(times, events):
                if event != 1:
                    t = crossing(satellite - place, t, rising=event == 0)
                stamp = t.utc_strftime("%Y-%m-%dT%H:%M:%S.%fZ")[:23] + "Z"
                out.append(f"{name},{EVENTS[int(event)]},{station},{stamp},")
    (HERE / "decay_events.csv").write_text("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
