#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Keys typed on a real X keyboard reach the program with the codes it knows:
";" acts as F1 (help), Esc leaves, F4 opens the station page, and capital A
(Shift+a) acts as F7. The clock starts at a known instant under faketime."""
import shutil

from ky_e2e import Session, arguments, check, data_file

args = arguments(__doc__)
check(shutil.which("faketime") is not None, "faketime is not installed")
with Session(args.program, args.artifacts, args.font, faketime="@2026-06-21 10:00:00") as s:
    s.put_file("nasa.all", data_file("nasa.all"))
    s.start()
    s.wait_text("***  Datfile  not  found! ***")
    s.key("KP_Enter")  # the keypad's Enter is Enter too
    main = s.wait_text("Main keys")
    check("2026-06-21" in main.text(), "the date header shows the faked clock:\n" + main.text())

    s.key("semicolon")
    s.wait_text("Remarks on Ky_pz software")
    s.screenshot("help_page")
    s.key("Escape")
    s.wait_text("Main keys")

    s.key("F4")
    page = s.wait_text("AO-40")  # the station and satellite page names the satellite
    s.screenshot("f4_page")
    check("Main keys" not in page.text(), "F4 left the main screen")
    s.key("Escape")
    s.wait_text("Main keys")

    s.key("shift+a")
    status = s.wait_exit()
    check(status == 0, "Shift+A ended with status %d: %s" % (status, s.stderr_text()))
    check(s.file_bytes("ky_pz1.dat").endswith(b"\r\n"), "settings written")
print("ok")
