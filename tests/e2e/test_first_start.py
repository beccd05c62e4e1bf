#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""First start in a folder without a settings file (only the element file):
the missing settings file is reported, nothing is written yet, and Enter
leads to the main screen. (Leaving it, F7 among the other ways out, is
test_ways_out.)"""
import os

from ky_e2e import Session, arguments, check, data_file

args = arguments(__doc__)
with Session(args.program, args.artifacts, args.font) as s:
    s.put_file("nasa.all", data_file("nasa.all"))  # AO-40, the default satellite
    s.start()
    s.wait_text("***  Datfile  not  found! ***")
    s.screenshot("datfile_not_found")
    check(not os.path.exists(os.path.join(s.workdir, "ky_pz1.dat")), "settings written too early")
    s.key("Return")
    s.wait_text("Main keys")
    s.screenshot("main_screen")
print("ok")
