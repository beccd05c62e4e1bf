#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A damaged ky_pz1.dat survives a close request, SIGTERM or SIGINT on the
start-up message page untouched: the operator has changed nothing yet. The
first F7 keeps it as ky_pz1.dat.bad and says so until a key."""
import os
import signal

from ky_e2e import Session, arguments, check, data_file

DAMAGED = (b'12.5,-33.25,100,"ISS (ZARYA)","nasa.all",145.8,-435.5,0,5,180,0,90,0,360,'
           b'2,10,10,x\r\n')

ON_THE_MESSAGE_PAGE = [
    ("close_button", lambda s: s.close()),
    ("SIGTERM", lambda s: s.signal(signal.SIGTERM)),
    ("SIGINT", lambda s: s.signal(signal.SIGINT)),
    ("F7", None),  # Enter, then F7 on the main screen
]

args = arguments(__doc__)
for name, leave in ON_THE_MESSAGE_PAGE:
    with Session(args.program, os.path.join(args.artifacts, name), args.font) as s:
        s.put_file("nasa.all", data_file("nasa.all"))
        s.put_file("ky_pz1.dat", data=DAMAGED)
        s.start()
        s.wait_text("***  Datfile  not  found! ***")
        if leave:
            leave(s)
        else:
            s.key("Return")
            s.wait_text("Main keys")
            s.key("F7")
            # The exit line that says where the file is kept stays until a key.
            kept = s.wait_text("<any key>")
            check("kept as ky_pz1.dat.bad" in kept.row_text(29), "exit line: %r" % kept.row_text(29))
            s.sleep(0.5)
            check(s.process.poll() is None, "the exit line went before a key")
            s.key("space")
        status = s.wait_exit()
        check(status == 0, "%s ended with status %d: %s" % (name, status, s.stderr_text()))
        if leave:
            check(s.file_bytes("ky_pz1.dat") == DAMAGED, "after %s ky_pz1.dat holds %r" % (name, s.file_bytes("ky_pz1.dat")))
            check(not os.path.exists(os.path.join(s.workdir, "ky_pz1.dat.bad")), "after %s a copy was kept" % name)
        else:
            check(s.file_bytes("ky_pz1.dat.bad") == DAMAGED, "ky_pz1.dat.bad holds %r" % s.file_bytes("ky_pz1.dat.bad"))
            check(s.file_bytes("ky_pz1.dat").startswith(b'65.05,25.5,10,"AO-40"'),
                  "ky_pz1.dat holds %r" % s.file_bytes("ky_pz1.dat"))
            check("kept as ky_pz1.dat.bad" in s.stderr_text(), "stderr: %r" % s.stderr_text())
print("ok")
