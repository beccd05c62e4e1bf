#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""ky_pz-predict's output read back by Python's own csv and json readers:
passes --exact, schedule and ephemeris in each of their formats agree with
each other, the start's forms name the same instant, --count counts passes,
a mistake is one line, and --version is the project's version.

usage: predict_formats.py PROGRAM DATA_DIR VERSION
"""
import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import time

PROGRAM, DATA, VERSION = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
SETS = DATA + "/passes/pass_sets.tle"
MUNICH = ["--station", "48,11,500", "--elements", SETS]
STAMP = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")
failures = []
checks = []


def check(condition, what):
    checks.append(what)
    if not condition:
        failures.append(what)
        print("FAIL", what)


def run(*arguments, status=0):
    done = subprocess.run([PROGRAM, *arguments], capture_output=True, text=True, timeout=60, cwd=WORK)
    check(done.returncode == status, f"{arguments}: status {done.returncode}, stderr {done.stderr!r}")
    return done


def rows_of(text):
    return list(csv.DictReader(io.StringIO(text)))


def main():
    # --version: the version the project is built as.
    check(run("--version").stdout == f"ky_pz-predict {VERSION}\n", "--version")

    # passes --exact in its three formats: the same passes.
    exact = MUNICH + ["--satellite", "KYSAT-LEO", "--start", "2026-06-21T20:50:00", "passes", "--exact",
                      "--count", "4"]
    text = run(*exact).stdout.splitlines()
    table = rows_of(run(*exact, "--format", "csv").stdout)
    document = json.loads(run(*exact, "--format", "json").stdout)
    check(len(text) == 6 and len(table) == 4 and len(document["passes"]) == 4, "four passes in each format")
    check(text[0] == "Satellite KYSAT-LEO, catalogue number 90001, model classic", "text heading " + text[0])
    check(list(table[0].keys()) == ["aos_utc", "aos_azimuth_deg", "max_utc", "max_azimuth_deg",
                                    "max_elevation_deg", "los_utc", "los_azimuth_deg", "duration_s",
                                    "in_progress", "satellite", "catalogue_number", "model",
                                    "aos_downlink_shift_hz", "aos_uplink_shift_hz",
                                    "los_downlink_shift_hz", "los_uplink_shift_hz",
                                    "max_downlink_shift_hz", "max_uplink_shift_hz"], "CSV header")
    check(all(row["satellite"] == "KYSAT-LEO" and row["catalogue_number"] == "90001" and row["model"] == "classic"
              for row in table), "CSV satellite columns")
    check(document["format_version"] == 1 and document["model"] == "classic" and
          document["catalogue_number"] == 90001 and document["element_file"] == SETS, "JSON names what it is")
    for line, row, item in zip(text[2:], table, document["passes"]):
        check(line.split()[0] == row["aos_utc"] == item["aos_utc"], f"AOS {row['aos_utc']}")
        check(line.split()[5] == row["los_utc"] == item["los_utc"], f"LOS {row['los_utc']}")
        for key in ("aos_utc", "max_utc", "los_utc"):
            check(STAMP.match(row[key]) is not None, f"{key} {row[key]}")
        check(abs(float(row["max_elevation_deg"]) - item["max_elevation_deg"]) < 1e-9, "max elevation")
        check(int(row["duration_s"]) == item["duration_s"] > 0, "duration")
        check(row["in_progress"] == "0" and item["in_progress"] is False, "in progress")
        check(all(int(row[key]) == item[key] == 0 for key in row if key.endswith("_shift_hz")),
              "no frequencies, no shifts")
    check(document["satellite"] == "KYSAT-LEO", "JSON satellite")
    check(document["element_epoch_utc"] == "2026-06-21T10:00:00Z", "JSON element epoch")
    check(abs(document["element_age_days"] - 10.8333 / 24) < 1e-3, "JSON element age")
    check(document["station"] == {"latitude_deg": 48, "longitude_deg": 11, "height_m": 500}, "JSON station")

    # --count counts passes.
    check(len(rows_of(run(*exact[:-1], "7", "--format", "csv").stdout)) == 7, "--count 7 passes")

    # The start's forms: one instant, the same passes.
    forms = ["2026-06-21T20:50:00Z", "2026-06-21T22:50:00+02:00", "2026-06-21T16:50:00-0400",
             "2026-06-21T20:50:00.000", "@1782075000"]
    outputs = set()
    for form in forms:
        arguments = list(exact)
        arguments[arguments.index("--start") + 1] = form
        outputs.add(run(*arguments, "--format", "csv").stdout)
    check(len(outputs) == 1, "the start's forms give one instant")
    now = run(*MUNICH, "--satellite", "sun", "--start", "NOW", "--count", "1", "ephemeris").stdout.splitlines()
    stamp = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(time.time()))
    check(len(now) == 2 and abs(time.mktime(time.strptime(now[1][:20], "%Y-%m-%dT%H:%M:%SZ")) -
                                time.mktime(time.strptime(stamp, "%Y-%m-%dT%H:%M:%SZ"))) <= 5, "--start now")
    fraction = run(*MUNICH, "--satellite", "KYSAT-LEO", "--start", "2026-06-21T20:50:00.25Z", "--count", "2",
                   "ephemeris").stdout
    check([row["utc"] for row in rows_of(fraction)] == ["2026-06-21T20:50:00.250Z", "2026-06-21T20:51:00.250Z"],
          "fractional start")

    # schedule --all in its three formats.
    schedule = MUNICH + ["--all", "--start", "2026-06-21T12:00:00", "schedule", "--min-elevation", "5"]
    text = run(*schedule).stdout.splitlines()
    table = rows_of(run(*schedule, "--format", "csv").stdout)
    document = json.loads(run(*schedule, "--format", "json").stdout)
    check(text[0] == "Model classic", "schedule heading " + text[0])
    check(len(text) - 2 == len(table) == len(document["passes"]) >= 10, "schedule rows")
    check(table and list(table[0].keys())[0] == "name", "schedule CSV header")
    check([row["name"] for row in table] == [item["name"] for item in document["passes"]], "schedule order")
    known = [row["aos_utc"] for row in table if row["aos_utc"]]
    check(known == sorted(known), "schedule sorted by AOS")
    always = [item for item in document["passes"] if item["aos_utc"] is None and item["los_utc"] is None]
    check([item["name"] for item in always] == ["KYSAT-QO"] and always[0]["in_progress"] is True,
          "the geostationary satellite is always up")
    check(any(row["in_progress"] == "1" and row["aos_utc"] for row in table), "a pass in progress")
    check(len(document["satellites"]) == 8 and document["failures"] == [], "schedule satellites")
    ages = {item["name"]: item["element_age_days"] for item in document["satellites"]}
    check(abs(ages["KYSAT-QO"] - 0.5) < 1e-6, "schedule element age")
    check(document["hours"] == 24 and document["min_elevation_deg"] == 5, "schedule span")

    # With frequencies: the shifts at AOS and LOS and the radio's dials
    # there; none for an end of the pass that was not found.
    tuned = run(*schedule, "--downlink", "435.3", "--uplink", "145.9", "--format", "json").stdout
    tuned_rows = rows_of(run(*schedule, "--downlink", "435.3", "--uplink", "145.9", "--format", "csv").stdout)
    for row, item in zip(tuned_rows, json.loads(tuned)["passes"]):
        if item["aos_utc"] is None:
            check(item["aos_receive_hz"] is None and row["aos_receive_hz"] == "", "no dial without an AOS")
            continue
        # A low orbit rises coming closer, heard higher, and sets going away.
        if item["name"] in ("KYSAT-LEO", "KYSAT-SSO"):
            check(item["aos_downlink_shift_hz"] > 0 > item["los_downlink_shift_hz"], f"shifts of {item['name']}")
        check(item["aos_receive_hz"] == 435300000 + item["aos_downlink_shift_hz"], "AOS receive dial")
        check(item["los_transmit_hz"] == 145900000 - item["los_uplink_shift_hz"], "LOS transmit dial")
        check(int(row["aos_receive_hz"]) == item["aos_receive_hz"], "CSV and JSON dials")

    # ephemeris: CSV by default, JSON alike.
    ephemeris = MUNICH + ["--satellite", "KYSAT-LEO", "--start", "2026-06-21T20:50:00", "--count", "5", "ephemeris"]
    table = rows_of(run(*ephemeris).stdout)
    document = json.loads(run(*ephemeris, "--format", "json").stdout)
    check(len(table) == len(document["rows"]) == 5, "ephemeris rows")
    for row, item in zip(table, document["rows"]):
        check(row["utc"] == item["utc"] and STAMP.match(row["utc"]) is not None, f"ephemeris {row['utc']}")
        check(all(float(row[key]) == item[key] for key in row if key not in ("utc", "satellite", "model")),
          f"ephemeris values {row['utc']}")
        check(row["satellite"] == item["satellite"] == "KYSAT-LEO" and row["model"] == item["model"] == "classic",
              "ephemeris satellite and model")
    check(document["element_epoch_utc"] == "2026-06-21T10:00:00Z", "ephemeris element epoch")

    # A mistake is one line that says where to look.
    refused = run(*MUNICH, "--station", "91,0,0", "passes", status=64)
    check(refused.stdout == "" and refused.stderr ==
          "ky_pz-predict: the station's latitude 91 is outside -90..90; see ky_pz-predict --help\n", "refusal")

    print(f"{len(checks) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


with tempfile.TemporaryDirectory() as WORK:
    sys.exit(main())
