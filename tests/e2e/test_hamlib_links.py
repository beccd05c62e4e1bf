#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The rotator and radio links in the real window: rotctld with Hamlib's
dummy rotator on a free loopback port (started here, stopped by its process
id), the radio as Hamlib's dummy opened directly. On F3 "h" sets the
rotator's address and "c" the radio's, each shown with its link's state;
the tracking screen shows the position the rotator reports; F7 writes both
addresses and parks the rotator on its link."""
import re
import socket
import subprocess
import time

from ky_e2e import Session, arguments, check, data_file


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def rotator_position(address):
    out = subprocess.run(["/usr/bin/rotctl", "-m", "2", "-r", address, "p"], capture_output=True,
                         text=True, timeout=10).stdout.split()
    return [float(v) for v in out[:2]] if len(out) >= 2 else None


args = arguments(__doc__)
port = free_port()
address = "127.0.0.1:%d" % port
rotctld = subprocess.Popen(["/usr/bin/rotctld", "-m", "1", "-T", "127.0.0.1", "-t", str(port)],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    with Session(args.program, args.artifacts, args.font, faketime="@2026-06-21 10:00:00") as s:
        # Limits of 20 degrees azimuth and 10 of elevation keep the dummy's
        # turn short (it starts at 0, 0 and turns 6 degrees a second).
        s.put_file("ky_pz1.dat", data=b'36,-28,10,"AO-40","nasa.all",435.3,145.9,0,4,8,0,10,0,20,2,10,10,1\r\n')
        s.put_file("nasa.all", source=data_file("nasa.all"))
        s.start()
        s.wait_text("Main keys")
        s.wait_until(lambda: rotator_position(address) is not None, what="rotctld")

        s.key("F3")
        page = s.wait_text("<h> rotator: parallel port")
        s.key("h")
        s.wait_text("Rotator address? ")
        s.type(address)
        s.key("Return")
        page = s.wait_text("connected")
        s.screenshot("f3_rotator_link")
        row = page.row_text(6)
        check(row.startswith("         <h> rotator: " + address), "rotator row: %r" % row)
        check(row[44:53] == "connected", "rotator state: %r" % row)
        check(page.row_text(7).rstrip() == "         <c> radio:   parallel port",
              "radio row: %r" % page.row_text(7))

        s.key("c")
        s.wait_text("Radio (CAT) address? ")
        s.type("1 none")
        s.key("Return")
        page = s.wait_text("<c> radio:   1 none")
        s.wait_until(lambda: s.frame(quiet=True).row_text(7)[44:53] == "connected", what="the radio link")
        s.screenshot("f3_both_links")

        s.key("Escape")
        s.wait_text("Main keys")
        s.key("F5")
        s.wait_text("Rotator:")

        # The reported position comes to rest where the dummy stopped.
        def shown_position():
            frame = s.frame(quiet=True)
            az = re.fullmatch(r"AZ +(-?[0-9.]+) *", frame.row_text(17)[3:16])
            el = re.fullmatch(r"EL +(-?[0-9.]+) *", frame.row_text(18)[3:16])
            return (float(az.group(1)), float(el.group(1))) if az and el else None

        def at_rest():
            shown = shown_position()
            real = rotator_position(address)
            return (shown is not None and real is not None and abs(shown[0] - real[0]) < 0.06
                    and abs(shown[1] - real[1]) < 0.06 and real == rotator_position(address))

        s.wait_until(at_rest, timeout=30, what="the reported position at rest")
        frame = s.screenshot("tracking_with_links")
        check(frame.row_text(19)[2:12] == " connected", "rotator state: %r" % frame.row_text(19))
        check(frame.row_text(20)[2:9] == " Radio:", "radio label: %r" % frame.row_text(20))
        check(frame.row_text(21)[2:12] == " connected", "radio state: %r" % frame.row_text(21))
        # The dummy radio's dial is read all the while: it must not be taken
        # for a tuning of the operator's (the transmit frequency is in split).
        check(frame.row_text(11)[3:16] == "Up    146 MHz", "uplink: %r" % frame.row_text(11))
        check(frame.row_text(12)[3:16] == "Down  435 MHz", "downlink: %r" % frame.row_text(12))
        shown = shown_position()
        check(0 <= shown[0] <= 20 and 0 <= shown[1] <= 10, "position outside the limits: %r" % (shown,))

        s.key("Escape")
        s.wait_text("Main keys")
        written = s.leave_with_f7()
        check(written.endswith(b',1,"%s","1 none","","",""\r\n' % address.encode()), "ky_pz1.dat holds %r" % written)
        check("ky_pz: rotator %s: connected" % address in s.stderr_text(), s.stderr_text())

    # F7 parked the rotator at the resting position (azimuth 8, elevation 4).
    parked = False
    for _ in range(100):
        p = rotator_position(address)
        if p and abs(p[0] - 8) < 0.5 and abs(p[1] - 4) < 0.5:
            parked = True
            break
        time.sleep(0.1)
    check(parked, "the rotator was not parked: %r" % (rotator_position(address),))
finally:
    rotctld.terminate()
    rotctld.wait(timeout=10)
print("ok")
