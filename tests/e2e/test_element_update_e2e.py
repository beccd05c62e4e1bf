#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fetching a fresh element file from the F4 page: a loopback server plays
the element service. "u" shows the stored address, Enter keeps it, the
progress bar runs on the prompt row, the page then says how many sets came
and that the selected satellite is among them, its age drops from 56.5 to
1.5 days, "9" shows the new set, and the old file is kept as nasa.all.old.
A second "u" against a server that stalls is stopped by Esc at once."""
import os
import signal
import subprocess

from ky_e2e import Session, arguments, check, data_file

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "support", "element_server.py")
FRESH = os.path.join(HERE, "..", "data", "station", "fresh_elements.txt")


def start_server():
    """The element server on a free loopback port; returns (process, port)."""
    server = subprocess.Popen(["/usr/bin/python3", SERVER, "--file", FRESH, "--slow-seconds", "2",
                               "--lifetime", "100"], stdout=subprocess.PIPE)
    line = server.stdout.readline().decode().strip()
    if not line.startswith("port "):
        os.kill(server.pid, signal.SIGTERM)
        server.wait(timeout=10)
        raise AssertionError("the element server did not start: %r" % line)
    return server, int(line[5:])


def settings_line(url):
    return ('65.05,25.5,10,"ISS (ZARYA)","nasa.all",0,0,0,0,0,0,0,0,0,0,10,10,0,"","","%s"\r\n' % url).encode()


args = arguments(__doc__)
# Nothing of the program may go through a proxy: it talks to the loopback only.
os.environ["NO_PROXY"] = os.environ["no_proxy"] = "*"
server, port = start_server()
try:
    slow = "http://127.0.0.1:%d/slow" % port
    with Session(args.program, args.artifacts, args.font, faketime="@2026-12-23 00:00:00") as s:
        s.put_file("ky_pz1.dat", data=settings_line(slow))
        s.put_file("nasa.all", source=data_file("stale_iss.tle"))
        stale = s.file_bytes("nasa.all")
        s.start()
        s.wait_text("Main keys")
        s.key("F4")
        page = s.wait_text("<u> Update NORAD file")
        check(page.row_text(15)[44:65] == "Set age:    56.5 days", "age row: %r" % page.row_text(15))

        s.key("u")
        asked = s.wait_text("New address (Enter keeps)? ")
        check(asked.row_text(20)[9:].rstrip() == slow, "address row: %r" % asked.row_text(20))
        s.key("Return")
        busy = s.wait_text("Fetching [", timeout=5)
        s.screenshot("progress")
        check("<esc> stops the download" in busy.row_text(20), "row 20: %r" % busy.row_text(20))
        done = s.wait_text("Updated: 3 sets, ISS (ZARYA) among them", timeout=15)
        s.screenshot("updated")
        check(done.row_text(15)[44:65] == "Set age:     1.5 days", "age row: %r" % done.row_text(15))
        check(s.file_bytes("nasa.all") == open(FRESH, "rb").read(), "nasa.all is not the fresh file")
        check(s.file_bytes("nasa.all.old") == stale, "nasa.all.old is not the stale file")

        s.key("9")
        shown = s.wait_text("Epoch time 26355.50000000")
        s.screenshot("new_set")
        check("RA of node   120.0000 deg" in shown.row_text(11), "node row: %r" % shown.row_text(11))
        s.key("Return")
        s.wait_text("<u> Update NORAD file")

        s.key("u")
        s.wait_text("New address (Enter keeps)? ")
        s.type("http://127.0.0.1:%d/stall" % port)
        s.key("Return")
        s.wait_text("Fetching", timeout=5)
        s.key("Escape")
        # The server stalls for 30 s: only the Esc ends the download this soon.
        s.wait_text("Not updated: cancelled", timeout=5)
        check(s.file_bytes("nasa.all") == open(FRESH, "rb").read(), "a cancel changed nasa.all")

        s.key("Escape")
        main = s.wait_text("Main keys")
        s.screenshot("main_after_update")
        written = s.leave_with_f7()
        check(b'"http://127.0.0.1:%d/stall"' % port in written, "ky_pz1.dat holds %r" % written)
finally:
    os.kill(server.pid, signal.SIGTERM)
    server.wait(timeout=10)
print("ok")
