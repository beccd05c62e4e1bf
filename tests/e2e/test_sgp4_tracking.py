#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tracking with SGP4 chosen, through the real window: the main screen names
the classic model; "m" on the F4 page chooses SGP4 and the page says so; the
main screen then names SGP4, and tracking shows SGP4's azimuth, elevation
and range for the second on the screen (as ky_pz-predict --model sgp4 gives
them, 10 degrees from the classic model's at this moment), with the model's
name over the time; F7 keeps the choice as value 22 of ky_pz1.dat."""
import os
import shutil
import subprocess
import time

from ky_e2e import DATA, Session, arguments, check

SETTINGS = b'36,-28,10,"KYSAT-1","nasa.all",435,145,0,0,180,0,90,0,360,2,10,2,0\r\n'
EXPECTED = SETTINGS[:-2] + b',"","","","SGP4",""\r\n'
ELEMENTS = os.path.join(DATA, "..", "tracking", "kysat.tle")


def model_label(frame):
    return frame.row_text(2)[47:61]


def settled_frame(session):
    """A tracking frame whose figures belong to the second it shows. A pass
    prints the time first and the figures after its wait, so for that wait
    after each new second the window shows the new time over the figures of
    the second before; two frames a third of a second apart that agree on
    both lie past it."""
    previous = session.frame()
    for _ in range(20):
        time.sleep(0.3)
        frame = session.frame()
        if frame.row_text(3) == previous.row_text(3) and frame.row_text(25) == previous.row_text(25):
            return frame
        previous = frame
    check(False, "the tracking screen never held still for a third of a second")


def look_angles(predict, workdir, model, utc):
    """Azimuth, elevation and range of KYSAT-1 at `utc` by ky_pz-predict."""
    table = subprocess.run(
        [predict, "ephemeris", "--elements", os.path.join(workdir, "nasa.all"), "--satellite", "KYSAT-1",
         "--station", "36,-28,10", "--start", utc, "--count", "1", "--model", model],
        cwd=workdir, capture_output=True, text=True, timeout=30, check=True).stdout.splitlines()
    values = table[1].split(",")
    return float(values[1]), float(values[2]), float(values[3])


args = arguments(__doc__)
check(shutil.which("faketime") is not None, "faketime is not installed")
predict = os.path.join(os.path.dirname(os.path.abspath(args.program)), "ky_pz-predict")
with Session(args.program, args.artifacts, args.font, faketime="@2026-06-21 10:10:00") as s:
    s.put_file("nasa.all", ELEMENTS)
    s.put_file("ky_pz1.dat", data=SETTINGS)
    s.start()
    main = s.wait_text("Main keys")
    check(model_label(main) == "Model: classic", "label: %r" % main.row_text(2))

    s.key("F4")
    page = s.wait_text("<m> Orbit model: classic")
    s.key("m")
    page = s.wait_text("<m> Orbit model: SGP4")
    s.screenshot("01_f4_sgp4")
    check(page.row_text(25)[43:64] == "<m> Orbit model: SGP4", "row 25: %r" % page.row_text(25))
    s.key("Escape")
    main = s.wait_text("Main keys")
    s.wait_until(lambda: model_label(s.frame()) == "Model: SGP4   ", what="the SGP4 label")
    s.screenshot("02_main_sgp4")

    s.key("F5")
    s.wait_text("Above horizon")
    s.screenshot("03_tracking_sgp4")
    tracking = settled_frame(s)
    check(model_label(tracking) == "Model: SGP4   ", "label while tracking: %r" % tracking.row_text(2))
    check("Tracking on;" in tracking.row_text(29), "banner: %r" % tracking.row_text(29))
    utc = "2026-06-21T%sZ" % tracking.row_text(3)[52:60]
    row = tracking.row_text(25)
    shown = float(row[20:26]), float(row[27:33]), float(row[34:41])
    sgp4 = look_angles(predict, s.workdir, "sgp4", utc)
    classic = look_angles(predict, s.workdir, "classic", utc)
    for name, on_screen, expected, tolerance in zip(("azimuth", "elevation", "range"), shown, sgp4,
                                                    (0.051, 0.051, 0.51)):
        check(abs(on_screen - expected) <= tolerance,
              "%s at %s: %s on the screen, %s by SGP4" % (name, utc, on_screen, expected))
    check(abs(shown[0] - classic[0]) > 1, "azimuth %s is the classic model's %s" % (shown[0], classic[0]))
    s.key("Escape")
    s.wait_text("Main keys")

    written = s.leave_with_f7()
    check(written == EXPECTED, "ky_pz1.dat holds %r, expected %r" % (written, EXPECTED))
print("ok: tracked with SGP4 at %s: %s" % (utc, shown))
