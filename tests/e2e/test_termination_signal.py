#!/usr/bin/python3
"""SIGTERM (as from a shutdown) ends the program the way F7 does: status 0
and the settings file written."""
import signal

from ky_e2e import Session, arguments, check, data_file

DEFAULT_LINE = b'65.05,25.5,10,"AO-40","nasa.all",0,0,0,0,0,0,0,0,0,0,10,10,0\r\n'

args = arguments(__doc__)
with Session(args.program, args.artifacts, args.font) as s:
    s.put_file("nasa.all", data_file("nasa.all"))
    s.start()
    s.wait_text("***  Datfile  not  found! ***")
    s.key("Return")
    s.wait_text("Main keys")
    s.signal(signal.SIGTERM)
    status = s.wait_exit()
    check(status == 0, "SIGTERM ended with status %d: %s" % (status, s.stderr_text()))
    check(s.file_bytes("ky_pz1.dat") == DEFAULT_LINE, "ky_pz1.dat holds %r" % s.file_bytes("ky_pz1.dat"))
print("ok")
