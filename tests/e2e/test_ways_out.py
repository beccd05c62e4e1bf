#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every way out of the program ends it the way F7 does: status 0 and the
settings file written. One table: F7 on the main screen, the window's close
button, SIGTERM (as from a shutdown) and SIGINT (Ctrl+C in the terminal)."""
import os
import signal

from ky_e2e import Session, arguments, check, data_file

DEFAULT_LINE = b'65.05,25.5,10,"AO-40","nasa.all",0,0,0,0,0,0,0,0,0,0,10,10,0\r\n'

WAYS_OUT = [
    ("F7", lambda s: s.key("F7")),
    ("close_button", lambda s: s.close()),
    ("SIGTERM", lambda s: s.signal(signal.SIGTERM)),
    ("SIGINT", lambda s: s.signal(signal.SIGINT)),
]

args = arguments(__doc__)
for name, leave in WAYS_OUT:
    with Session(args.program, os.path.join(args.artifacts, name), args.font) as s:
        s.put_file("nasa.all", data_file("nasa.all"))  # AO-40, the default satellite
        s.start()
        s.wait_text("***  Datfile  not  found! ***")
        s.key("Return")
        s.wait_text("Main keys")
        leave(s)
        status = s.wait_exit()
        check(status == 0, "%s ended with status %d: %s" % (name, status, s.stderr_text()))
        written = s.file_bytes("ky_pz1.dat")
        check(written == DEFAULT_LINE, "after %s ky_pz1.dat holds %r" % (name, written))
print("ok")
