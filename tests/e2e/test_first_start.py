#!/usr/bin/python3
"""First start in a folder without a settings file (only the element file): the missing settings file is reported,
Enter leads to the main screen, F7 ends with status 0 and writes the default
settings line."""
import os

from ky_e2e import Session, arguments, check, data_file

DEFAULT_LINE = b'65.05,25.5,10,"AO-40","nasa.all",0,0,0,0,0,0,0,0,0,0,10,10,0\r\n'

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
    s.key("F7")
    status = s.wait_exit()
    check(status == 0, "F7 ended with status %d: %s" % (status, s.stderr_text()))
    written = s.file_bytes("ky_pz1.dat")
    check(written == DEFAULT_LINE, "ky_pz1.dat holds %r" % written)
print("ok")
