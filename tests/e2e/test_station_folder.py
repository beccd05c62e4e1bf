#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""ky_pz --folder on a folder that is not there yet: the program makes it
and runs in it as if started there. Its settings file and element file are
looked for there (not in the current folder, which holds an element file of
its own), a relative element file name typed on F4 is taken from there, and
F7 writes ky_pz1.dat there. Then --user-folder, as the menu entry starts
it: the settings go to $XDG_DATA_HOME/ky_pz."""
import os

from ky_e2e import Session, arguments, check, data_file

DEFAULT_LINE = b'65.05,25.5,10,"AO-40","nasa.all",0,0,0,0,0,0,0,0,0,0,10,10,0\r\n'


def to_data_settings(s):
    """From the start in an empty folder to the F4 page."""
    s.wait_text("***  Datfile  not  found! ***")
    s.key("Return")
    s.wait_text("***  Kepler data  not  found! ***")
    s.key("Return")
    s.wait_text("*****    Data   Settings         *****")


args = arguments(__doc__)
with Session(args.program, os.path.join(args.artifacts, "folder"), args.font) as s:
    s.put_file("nasa.all", data_file("nasa.all"))  # in the current folder: not the station's
    station = os.path.join(s.workdir, "new", "station")
    s.start(args=["--folder", station])
    to_data_settings(s)
    check(os.path.isdir(station), "the station folder was not made")
    s.key("5")
    s.wait_text("NORAD file     ? ")
    s.type("../../nasa.all")
    s.key("Return")
    s.key("Escape")
    s.wait_text("Main keys")
    s.screenshot("main_screen")
    s.key("F7")
    status = s.wait_exit()
    check(status == 0, "F7 ended with status %d: %s" % (status, s.stderr_text()))
    with open(os.path.join(station, "ky_pz1.dat"), "rb") as f:
        written = f.read()
    check(written == DEFAULT_LINE.replace(b'"nasa.all"', b'"../../nasa.all"'), "ky_pz1.dat holds %r" % written)
    check(sorted(os.listdir(s.workdir)) == ["nasa.all", "new"], "the current folder got %r" % os.listdir(s.workdir))

with Session(args.program, os.path.join(args.artifacts, "user_folder"), args.font) as s:
    os.environ["XDG_DATA_HOME"] = os.path.join(s.workdir, "data")
    s.start(args=["--user-folder"])
    to_data_settings(s)
    s.close()
    status = s.wait_exit()
    check(status == 0, "the close ended with status %d: %s" % (status, s.stderr_text()))
    with open(os.path.join(s.workdir, "data", "ky_pz", "ky_pz1.dat"), "rb") as f:
        written = f.read()
    check(written == DEFAULT_LINE, "ky_pz1.dat holds %r" % written)
print("ok")
