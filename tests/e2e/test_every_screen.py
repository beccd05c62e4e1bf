#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One session through every screen from the keyboard: the seven help pages
(F1), the equipment page with the rotator test and the Doppler test (the port
being off, neither an angle nor a pulse is shown as given) (F3), the station page with the file pager and the element viewer,
the satellite changed to SUN there (F4), tracking the sun (F5), a finished
next-pass search started from tracking (F6), and F7. The exit status is 0,
the settings file holds SUN and nothing else changed, standard error holds
only the note that the port (address 0) is off, and every screen is kept
as a screenshot."""
import shutil
import time

from ky_e2e import Session, arguments, check, data_file

SETTINGS = b'65.05,25.5,10,"AO-40","nasa.all",435,145,0,0,180,0,90,0,360,2,10,2,0\r\n'
EXPECTED = SETTINGS.replace(b'"AO-40"', b'"SUN"')
PORT_NOTE = "ky_pz: parallel port output is off: the port address is 0 (set it on the F3 page)"


def main_screen(s, name=None):
    frame = s.wait_text("Main keys")
    if name:
        s.screenshot(name)
    return frame


args = arguments(__doc__)
check(shutil.which("faketime") is not None, "faketime is not installed")
started = time.monotonic()
with Session(args.program, args.artifacts, args.font, faketime="@2026-06-21 10:00:00") as s:
    s.put_file("nasa.all", data_file("nasa.all"))
    s.put_file("ky_pz1.dat", data=SETTINGS)
    s.start()
    main = main_screen(s, "01_main")
    check(main.row_text(3)[68:73] == "AO-40", "satellite on the main screen: %r" % main.row_text(3))

    # F1: the seven help pages, space to turn, back to the first, Esc out.
    s.key("F1")
    for number, text in enumerate(("Remarks on Ky_pz software", "Prints on the screen;",
                                   "Centronics connection:", "Station notes:", "Rotator passes:",
                                   "More keys:", "About:"), start=1):
        s.wait_text(text)
        s.screenshot("02_help_page_%d" % number)
        s.key("space")
    s.wait_text("Remarks on Ky_pz software")
    s.key("Escape")
    main_screen(s)

    # F3: the equipment page, the rotator test (AZ to 360), out to the main
    # screen; F3 again and the Doppler test with one up pulse.
    s.key("F3")
    s.wait_text("Rotator  control and  Doppler correction")
    s.screenshot("03_equipment")
    s.key("r")
    s.wait_text("Rotator  test")
    # The port is off (address 0): the page says the angle went nowhere
    # rather than showing it as "now".
    s.key("1")
    rotator = s.wait_text("360 not sent: port off")
    s.screenshot("04_rotator_test")
    check(rotator.row_text(13)[17:25] == " none   ", "AZ now: %r" % rotator.row_text(13))
    s.key("Escape")
    main_screen(s)

    s.key("F3")
    s.wait_text("<d> Doppler test")
    s.key("d")
    s.wait_text("Doppler electronics test")
    # No pulse reaches a port that is off: none is counted out.
    s.key("Up")
    note = s.wait_text("No pulses given: port off: address 0", timeout=5)
    s.screenshot("05_doppler_test_no_port")
    check(note.row_text(18).strip() == "", "pulse row: %r" % note.row_text(18))
    s.key("Escape")
    main_screen(s)

    # F4: the file pager, the element viewer of AO-40, then "4" and SUN.
    s.key("F4")
    s.wait_text("Data   Settings")
    s.screenshot("07_data_settings")
    s.key("8")
    pager = s.wait_text("esc out         space more")
    s.wait_text("*** EOF ***")
    pager = s.screenshot("08_file_pager")
    check("AO-40" in pager.text() and "1 26609U" in pager.text(), "pager:\n" + pager.text())
    s.key("Escape")
    s.wait_text("Data   Settings")
    s.key("9")
    viewer = s.wait_text("enter back? ")
    s.screenshot("09_element_viewer")
    check(viewer.row_text(2).strip() == "AO-40", "name row: %r" % viewer.row_text(2))
    s.key("Return")
    s.wait_text("9. See  AO-40 data in Amsat form")
    s.key("4")
    s.wait_text("Sat. name      ? ")
    s.type("SUN")
    s.key("Return")
    sun = s.wait_text("enter back? ")
    s.screenshot("10_sun_elements")
    check(sun.row_text(10).startswith("    Inclination   23.4400 deg"), "inclination row: %r"
          % sun.row_text(10))
    s.key("Return")
    s.wait_text("9. See  SUN data in Amsat form")
    s.key("Escape")
    main = main_screen(s, "11_main_with_sun")
    check(main.row_text(3)[68:71] == "SUN", "satellite on the main screen: %r" % main.row_text(3))

    # F5: tracking the sun (mid-morning on midsummer day: it is up), then F6.
    s.key("F5")
    tracking = s.wait_text("Above horizon")
    check("Tracking on;" in tracking.row_text(29), "banner: %r" % tracking.row_text(29))
    s.screenshot("12_tracking_sun")
    search_started = time.monotonic()
    s.key("F6")
    done = s.wait_text("Predict calculations made", timeout=60)
    search_seconds = time.monotonic() - search_started
    s.screenshot("13_search_finished")
    report = [done.row_text(row)[21:57] for row in range(22, 27)]
    check(report[0].startswith("Now"), "first report line: %r" % report[0])
    check(all(line.split()[0] in ("Now", "AOS", "MaxEL", "LOS") for line in report),
          "report lines: %r" % report)
    check("Next pass" in done.row_text(20), "row 20: %r" % done.row_text(20))
    s.key("Escape")
    main_screen(s, "14_main_after_search")

    # F7: leave.
    s.key("F7")
    status = s.wait_exit()
    stderr = s.stderr_text()
    check(status == 0, "F7 ended with status %d: %s" % (status, stderr))
    written = s.file_bytes("ky_pz1.dat")
    check(written == EXPECTED, "ky_pz1.dat holds %r, expected %r" % (written, EXPECTED))
    check(stderr.splitlines() == [PORT_NOTE], "standard error: %r" % stderr)
seconds = time.monotonic() - started
with open(args.artifacts + "/timing.txt", "w") as f:
    f.write("whole run %.1f s, search from tracking %.1f s\n" % (seconds, search_seconds))
print("ok: whole run %.1f s, search of the sun %.1f s" % (seconds, search_seconds))
