#!/usr/bin/python3
"""A damaged ky_pz1.dat survives a close request or SIGTERM on the start-up
message page, untouched; the first F7 keeps it as ky_pz1.dat.bad."""
import signal

from ky_e2e import Session, arguments, check, data_file

DAMAGED = (b'12.5,-33.25,100,"ISS (ZARYA)","nasa.all",145.8,-435.5,0,5,180,0,90,0,360,'
           b'2,10,10,x\r\n')

args = arguments(__doc__)
for name, leave in (("close", lambda s: s.close()), ("sigterm", lambda s: s.signal(signal.SIGTERM))):
    with Session(args.program, args.artifacts + "/" + name, args.font) as s:
        s.put_file("nasa.all", data_file("nasa.all"))
        s.put_file("ky_pz1.dat", data=DAMAGED)
        s.start()
        s.wait_text("***  Datfile  not  found! ***")
        leave(s)
        status = s.wait_exit()
        check(status == 0, "%s ended with status %d: %s" % (name, status, s.stderr_text()))
        check(s.file_bytes("ky_pz1.dat") == DAMAGED, "%s: ky_pz1.dat holds %r" % (name, s.file_bytes("ky_pz1.dat")))

with Session(args.program, args.artifacts + "/f7", args.font) as s:
    s.put_file("nasa.all", data_file("nasa.all"))
    s.put_file("ky_pz1.dat", data=DAMAGED)
    s.start()
    s.wait_text("***  Datfile  not  found! ***")
    s.key("Return")
    s.wait_text("Main keys")
    s.key("F7")
    status = s.wait_exit()
    check(status == 0, "F7 ended with status %d: %s" % (status, s.stderr_text()))
    check(s.file_bytes("ky_pz1.dat.bad") == DAMAGED, "ky_pz1.dat.bad holds %r" % s.file_bytes("ky_pz1.dat.bad"))
    check(s.file_bytes("ky_pz1.dat").startswith(b'65.05,25.5,10,"AO-40"'),
          "ky_pz1.dat holds %r" % s.file_bytes("ky_pz1.dat"))
    check("kept as ky_pz1.dat.bad" in s.stderr_text(), "stderr: %r" % s.stderr_text())
print("ok")
