#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a shell script leans on in ky_pz-predict, run as a process: elements
from a pipe, --no-settings, several satellites by name and by number, the
journal's priorities, text columns aligned by characters and bytes that are
no UTF-8 replaced in JSON; every CSV column and JSON key the outputs have is
one the manual page documents; the exit statuses of --help and of the
manual page are the program's table.

usage: predict_scripting.py PROGRAM DATA_DIR SOURCE_DIR
"""
import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile

PROGRAM, DATA, SOURCE = (os.path.abspath(a) for a in sys.argv[1:4])
SETS = DATA + "/passes/pass_sets.tle"
MUNICH = ["--station", "48,11,500"]
START = ["--start", "2026-06-21T20:50"]
TABLE = {0, 1, 64, 65, 66, 73, 74, 75}
failures = []
checks = []


def check(condition, what):
    checks.append(what)
    if not condition:
        failures.append(what)
        print("FAIL", what)


def run(*arguments, status=0, stdin=None, env=None, stderr=None):
    done = subprocess.run([PROGRAM, *arguments], input=stdin, stdout=subprocess.PIPE,
                          stderr=stderr if stderr is not None else subprocess.PIPE, timeout=60, cwd=WORK,
                          env=env)
    check(done.returncode == status, f"{arguments}: status {done.returncode}, stderr {done.stderr!r}")
    return done


def manual_page():
    with open(os.path.join(SOURCE, "dist/man/ky_pz-predict.1.in"), encoding="utf-8") as f:
        return f.read()


def documented_fields(page):
    """The names of the OUTPUT FIELDS section: each .TP's .B line."""
    section = page.split(".SH OUTPUT FIELDS", 1)[1].split("\n.SH ", 1)[0]
    return set(re.findall(r"^\.TP\n\.B (\S+)$", section, re.MULTILINE))


def keys_of(value, found):
    if isinstance(value, dict):
        for key, item in value.items():
            found.add(key)
            keys_of(item, found)
    elif isinstance(value, list):
        for item in value:
            keys_of(item, found)
    return found


def main():
    with open(SETS, "rb") as f:
        elements = f.read()

    # --elements - reads a pipe: the same table as the file.
    from_file = run(*MUNICH, *START, "--elements", SETS, "--satellite", "KYSAT-LEO", "--count", "3", "ephemeris")
    piped = run(*MUNICH, *START, "--elements", "-", "--satellite", "KYSAT-LEO", "--count", "3", "ephemeris",
                stdin=elements)
    check(piped.stdout == from_file.stdout and piped.stdout.count(b"\n") == 4, "elements from standard input")
    document = json.loads(run(*MUNICH, *START, "--elements", "-", "--satellite", "KYSAT-LEO", "--count", "1",
                              "--format", "json", "ephemeris", stdin=elements).stdout)
    check(document["element_file"] == "-", "the pipe is named -")
    empty = run(*MUNICH, "--elements", "-", "--satellite", "KYSAT-LEO", "passes", stdin=b"", status=65)
    check(b'in element file "-"' in empty.stderr, "an empty pipe finds nothing: %r" % empty.stderr)
    # More than any element file: refused, in the plain words of every message.
    huge = run(*MUNICH, "--elements", "-", "--satellite", "KYSAT-LEO", "passes", stdin=b"\n" * (65 << 20),
               status=66)
    check(huge.stderr.endswith(b"standard input is larger than any element file: file too large\n"),
          "a pipe too large: %r" % huge.stderr)

    # --no-settings leaves the folder's ky_pz1.dat unread; without it, that
    # file's station is used; without either, no station.
    with open(os.path.join(WORK, "ky_pz1.dat"), "wb") as f:
        f.write(b'-33.5,151.25,10,"KYSAT-LEO","%s",0,0,0,0,0,0,0,0,0,0,10,10,0\r\n' % SETS.encode())
    sydney = json.loads(run("--format", "json", "--count", "1", *START, "ephemeris").stdout)
    check(sydney["station"]["latitude_deg"] == -33.5, "ky_pz1.dat's station")
    run("--no-settings", "--elements", SETS, "--satellite", "KYSAT-LEO", "ephemeris", status=64)
    plain = json.loads(run("--no-settings", *MUNICH, "--elements", SETS, "--satellite", "KYSAT-LEO", "--format",
                           "json", "--count", "1", *START, "ephemeris").stdout)
    check(plain["station"]["latitude_deg"] == 48, "--no-settings takes the options alone")
    os.remove(os.path.join(WORK, "ky_pz1.dat"))

    # Several satellites, by name and by catalogue number, for each command;
    # "--" before the command.
    several = ["--elements", SETS, "--satellite", "KYSAT-LEO", "--satellite", "90011", *MUNICH, *START]
    table = list(csv.DictReader(io.StringIO(run(*several, "--count", "2", "--", "ephemeris").stdout.decode())))
    check([(r["satellite"], r["catalogue_number"]) for r in table] ==
          [("KYSAT-LEO", "90001")] * 2 + [("KYSAT-SSO", "90011")] * 2, "ephemeris of two satellites")
    exact = json.loads(run(*several, "--count", "2", "--format", "json", "passes", "--exact").stdout)
    check([p["catalogue_number"] for p in exact["passes"]] == [90001, 90001, 90011, 90011] and
          [s["name"] for s in exact["satellites"]] == ["KYSAT-LEO", "KYSAT-SSO"], "passes --exact of two")
    report = run(*several, "--count", "2", "passes").stdout.decode().splitlines()
    check([line for line in report if line.startswith("Satellite ")] ==
          ["Satellite KYSAT-LEO, catalogue number 90001, model classic",
           "Satellite KYSAT-SSO, catalogue number 90011, model classic"] and len(report) == 7, "passes of two")
    missing = run("--elements", SETS, "--satellite", "NOBODY", "--satellite", "KYSAT-LEO", *MUNICH, *START,
                  "--format", "json", "schedule")
    listed = json.loads(missing.stdout)
    check(listed["failures"] == [{"name": "NOBODY", "reason": "not in " + SETS}] and listed["passes"],
          "a schedule lists what it can")
    check(missing.stderr == ("ky_pz-predict: not listed: NOBODY (not in %s)\n" % SETS).encode(), "and says so")

    # Under systemd: each line with its priority.
    with tempfile.TemporaryFile() as journal:
        stat = os.fstat(journal.fileno())
        env = dict(os.environ, JOURNAL_STREAM="%d:%d" % (stat.st_dev, stat.st_ino))
        run("--elements", SETS, "--satellite", "NOBODY", "--satellite", "KYSAT-LEO", *MUNICH, *START, "schedule",
            env=env, stderr=journal)
        run("--elements", SETS, "--satellite", "NOBODY", *MUNICH, "passes", env=env, stderr=journal, status=65)
        journal.seek(0)
        lines = journal.read().decode().splitlines()
    check(lines == ["<4>ky_pz-predict: not listed: NOBODY (not in %s)" % SETS,
                    '<3>ky_pz-predict: Kepler data not found: satellite "NOBODY" in element file "%s"' % SETS],
          "journal priorities: %r" % lines)
    other = run("--elements", SETS, "--satellite", "NOBODY", *MUNICH, "passes", status=65,
                env=dict(os.environ, JOURNAL_STREAM="1:1"))
    check(other.stderr.startswith(b"ky_pz-predict: "), "no priority when standard error is not the journal")

    # Names with letters beyond ASCII keep the text columns in line; bytes
    # that are no UTF-8 come out of JSON as U+FFFD, the document valid.
    lines_of = elements.split(b"\n")
    odd = b"\n".join([b"K\xc3\xa9SAT-LEO"] + lines_of[1:3] + [b"BAD\xff\xfeNAME"] + lines_of[4:6]) + b"\n"
    odd_file = os.path.join(WORK, "odd.tle")
    with open(odd_file, "wb") as f:
        f.write(odd)
    text = run("--elements", odd_file, "--all", *MUNICH, *START, "schedule", "--hours", "6").stdout
    rows = text.decode("utf-8", "replace").splitlines()[2:]
    check(len(rows) > 2 and len({row.index("20", 20) for row in rows}) == 1, "text columns line up: %r" % rows)
    schedule = json.loads(run("--elements", odd_file, "--all", *MUNICH, *START, "--format", "json",
                              "schedule", "--hours", "6").stdout.decode("utf-8"))
    names = sorted(s["name"] for s in schedule["satellites"])
    check(names == ["BAD\ufffd\ufffdNAME", "K\u00e9SAT-LEO"], "JSON names: %r" % names)

    # Every key and column is documented, and every documented one is there.
    page = manual_page()
    documented = documented_fields(page)
    outputs = [
        ("ephemeris",), ("--format", "json", "ephemeris"), ("passes", "--exact", "--format", "csv"),
        ("passes", "--exact", "--format", "json"), ("schedule", "--format", "csv"),
        ("schedule", "--format", "json"),
    ]
    seen = set()
    for output in outputs:
        # With a downlink and an uplink: the radio's dials too.
        done = run("--elements", SETS, "--satellite", "KYSAT-LEO", "--satellite", "sun", *MUNICH, *START,
                   "--downlink", "435.3", "--uplink", "145.9", "--count", "2", *output)
        if "json" in output:
            keys_of(json.loads(done.stdout), seen)
        else:
            seen.update(done.stdout.decode().splitlines()[0].split(","))
    failed = json.loads(run("--elements", SETS, "--satellite", "NOBODY", "--satellite", "sun", *MUNICH, *START,
                            "--format", "json", "schedule").stdout)
    keys_of(failed, seen)
    # A satellite whose orbit ends within the day says where.
    decayed = json.loads(run("--elements", DATA + "/passes/decay_sets.tle", "--satellite", "KYSAT-DECAY-13",
                             "--model", "sgp4", *MUNICH, "--start", "2026-06-23T06:00:00Z", "--format", "json",
                             "schedule").stdout)
    keys_of(decayed, seen)
    check(not seen - documented, "undocumented keys: %s" % sorted(seen - documented))
    check(not documented - seen, "documented but never printed: %s" % sorted(documented - seen))

    # The exit statuses: --help and the manual page list the table.
    usage = run("--help").stdout.decode()
    listed_help = {int(n) for n in re.findall(r"^  (\d+) ", usage.split("exit status:")[1], re.MULTILINE)}
    check(listed_help == TABLE, "--help lists %s" % sorted(listed_help))
    section = page.split(".SH EXIT STATUS", 1)[1].split("\n.SH ", 1)[0]
    listed_page = {int(n) for n in re.findall(r"^\.TP\n\.B (\d+)$", section, re.MULTILINE)}
    check(listed_page == TABLE, "the manual page lists %s" % sorted(listed_page))

    # The manual page and --help tell the same: the same options, "--" before
    # each command as the usage line has it, and no station of the defaults
    # (without one a command refuses to run).
    help_options = set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", usage.split("exit status:")[0]))
    options_section = page.split(".SH OPTIONS", 1)[1].split("\n.SH ", 1)[0]
    page_options = {o.replace("\\-", "-") for o in
                    re.findall(r"^\.TP\n\.B[IR]? ((?:\\-){2}[a-z][a-z\\-]*)", options_section, re.MULTILINE)}
    check(help_options == page_options, "options only in --help: %s, only in the manual page: %s"
          % (sorted(help_options - page_options), sorted(page_options - help_options)))
    check("[options] [--] ephemeris|passes|schedule" in usage, "the usage line: %r" % usage.splitlines()[0])
    synopsis = page.split(".SH SYNOPSIS", 1)[1].split("\n.SH ", 1)[0]
    for command in ("ephemeris", "passes", "schedule"):
        check(re.search(r"^\.RB \[ \\-\\- \]\n\.B %s$" % command, synopsis, re.MULTILINE),
              "the synopsis has [--] before %s" % command)
    settings_entry = options_section.split('.BI \\-\\-settings " FILE"', 1)[1].split("\n.TP\n", 1)[0]
    check("no station" in settings_entry and "65.05" not in settings_entry,
          "--settings in the manual page gives no default station: %r" % settings_entry)
    run("--no-settings", "--satellite", "sun", "passes", status=64)

    with open(os.path.join(SOURCE, "dist/systemd/ky-pz-elements.service.in"), encoding="utf-8") as f:
        unit = f.read()
    prevented = {int(n) for n in unit.split("RestartPreventExitStatus=")[1].split("\n")[0].split()}
    check("Restart=on-failure\n" in unit and prevented == TABLE - {0, 75}, "the unit tries again on 75 alone")

    print(f"{len(checks) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


with tempfile.TemporaryDirectory() as WORK:
    sys.exit(main())
