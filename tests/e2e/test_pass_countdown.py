#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The pass at a glance through the real window, under a clock sped up a
hundred times: KYSAT-1 tracked from an hour before its AOS to after its LOS.
The main screen's panel shows the clock and "AOS in"; while tracking, every
frame's clock plus its countdown ("below the horizon, AOS in hh:mm:ss", then
"LOS in hh:mm:ss") is the AOS (then the LOS) that ky_pz-predict's exact pass
finder gives, within a second, so the countdown reaches 0 at the finder's
AOS; the countdown turns to LOS there; the pass is drawn on the plot in its
own colour; no word of sound reaches the screen (a machine without a sound
device hears nothing, and standard error says so once at the most)."""
import calendar
import os
import shutil
import subprocess
import time

from ky_e2e import DATA, Session, arguments, check

SETTINGS = b'36,-28,10,"KYSAT-1","nasa.all",435,145,0,0,180,0,90,0,360,2,10,2,0\r\n'
ELEMENTS = os.path.join(DATA, "..", "tracking", "kysat.tle")
SPEED = 100
PASS_GREEN = 0x00AA00  # palette entry 2, the standard VGA green


def utc_seconds(text):
    """2026-06-21T10:04:27Z as Unix seconds."""
    return calendar.timegm(time.strptime(text, "%Y-%m-%dT%H:%M:%SZ"))


def finder_pass(predict, workdir, start):
    """AOS and LOS of the first pass from `start`, as ky_pz-predict finds them."""
    lines = subprocess.run(
        [predict, "passes", "--exact", "--format", "csv", "--elements", os.path.join(workdir, "nasa.all"),
         "--satellite", "KYSAT-1", "--station", "36,-28,10", "--start", start, "--count", "1"],
        cwd=workdir, capture_output=True, text=True, timeout=30, check=True).stdout.splitlines()
    values = dict(zip(lines[0].split(","), lines[1].split(",")))
    return utc_seconds(values["aos_utc"]), utc_seconds(values["los_utc"])


def seconds_of(hh_mm_ss):
    hours, minutes, seconds = (int(part) for part in hh_mm_ss.split(":"))
    return hours * 3600 + minutes * 60 + seconds


def clock_of(frame, day_start):
    """The panel's clock (row 19, columns 70..77) as Unix seconds of the day."""
    return day_start + seconds_of(frame.row_text(19)[69:77])


args = arguments(__doc__)
check(shutil.which("faketime") is not None, "faketime is not installed")
predict = os.path.join(os.path.dirname(os.path.abspath(args.program)), "ky_pz-predict")
day_start = utc_seconds("2026-06-21T00:00:00Z")
with Session(args.program, args.artifacts, args.font, faketime="@2026-06-21 09:04:27 x%d" % SPEED) as s:
    s.put_file("nasa.all", ELEMENTS)
    s.put_file("ky_pz1.dat", data=SETTINGS)
    aos, los = finder_pass(predict, s.workdir, "2026-06-21T09:04:27Z")
    check(los - aos > 300, "the fixture's pass: %d to %d" % (aos, los))
    s.start()
    main = s.wait_text("Main keys")
    s.screenshot("01_main")
    check(main.row_text(18)[65:75] == "Clock UTC:", "row 18: %r" % main.row_text(18))
    check(main.row_text(20)[65:72] == "AOS in:", "row 20: %r" % main.row_text(20))
    shown = clock_of(main, day_start) + seconds_of(main.row_text(21)[69:77])
    check(abs(shown - aos) <= 1, "main screen: %r + %r is not AOS" % (main.row_text(19), main.row_text(21)))
    check(main.row_text(3)[52:60].strip() == "", "the header's time on the main screen: %r" % main.row_text(3))

    s.key("F5")
    s.wait_text("Tracking on;")
    first = s.frame()
    check(aos - clock_of(first, day_start) > 3000, "tracking began at %r, not an hour before AOS"
          % first.row_text(19))
    check(sum(line.count(PASS_GREEN) for line in first.pixels) > 100, "the pass is not drawn on the plot")
    frames_before, frames_up, last_before, first_up = 0, 0, None, None
    deadline = time.monotonic() + (los - aos + 3600) / SPEED + 60
    while True:
        check(time.monotonic() < deadline, "the pass never ended on the screen")
        frame = s.frame()
        now = clock_of(frame, day_start)
        line = frame.row_text(22)[22:62].rstrip()
        if now > los + 30:
            break
        if line.startswith("below the horizon, AOS in "):
            if now <= los:  # after LOS the next pass is counted down
                target = aos
                frames_before += 1
                last_before = now
        elif line.startswith("LOS in "):
            target = los
            frames_up += 1
            first_up = now if first_up is None else first_up
        else:
            check(False, "row 22 at %r: %r" % (frame.row_text(19), line))
        if now <= los:
            counted = seconds_of(line.split(" in ")[1])
            check(abs(now + counted - target) <= 1, "at %s the countdown %r misses %d by %d s"
                  % (frame.row_text(19).strip(), line, target, now + counted - target))
            label = frame.row_text(20)[65:72]
            check(label == ("AOS in:" if target == aos else "LOS in:"), "row 20: %r" % frame.row_text(20))
        check("sound" not in frame.row_text(29) and "tone" not in frame.row_text(29),
              "status row: %r" % frame.row_text(29))
        if frames_up == 1 and frames_before and first_up is not None and first_up == now:
            s.screenshot("02_tracking_up")
    check(frames_before >= 5 and frames_up >= 1, "frames before AOS %d, up %d" % (frames_before, frames_up))
    check(last_before <= aos + 1 and first_up >= aos - 1, "the countdown turned at %d/%d, AOS %d"
          % (last_before, first_up, aos))
    s.screenshot("03_after_los")
    s.key("Escape")
    s.wait_text("Main keys")
    s.key("F7")
    check(s.wait_exit() == 0, "F7 ended with status %d: %s" % (s.returncode, s.stderr_text()))
    tone_lines = [l for l in s.stderr_text().splitlines() if "tones" in l]
    check(len(tone_lines) <= 1, "standard error: %r" % s.stderr_text())
print("ok: %d frames counted down to AOS, %d up to LOS" % (frames_before, frames_up))
