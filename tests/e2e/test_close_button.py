#!/usr/bin/python3
"""The window's close button ends the program the way F7 does: status 0 and
the settings file written."""
from ky_e2e import Session, arguments, check, data_file

DEFAULT_LINE = b'65.05,25.5,10,"AO-40","nasa.all",0,0,0,0,0,0,0,0,0,0,10,10,0\r\n'

args = arguments(__doc__)
with Session(args.program, args.artifacts, args.font) as s:
    s.put_file("nasa.all", data_file("nasa.all"))  # AO-40, the default satellite
    s.start()
    s.wait_text("***  Datfile  not  found! ***")
    s.key("Return")
    s.wait_text("Main keys")
    s.close()
    status = s.wait_exit()
    check(status == 0, "closing ended with status %d: %s" % (status, s.stderr_text()))
    written = s.file_bytes("ky_pz1.dat")
    check(written == DEFAULT_LINE, "ky_pz1.dat holds %r" % written)
print("ok")
