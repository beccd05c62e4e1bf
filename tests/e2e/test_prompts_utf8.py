#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Typing beyond ASCII and leaving prompts, through the real window: on the
F4 page "5" and the path "säätiö/el.tle" typed through X keyboard events
(SDL's text input) is kept, shown with its glyphs, and used: the main screen
then names the satellite found in that file. "1", a reply begun and Esc
leave the latitude as it was; F7 writes the path as its UTF-8 bytes."""
import os

from ky_e2e import Session, arguments, check

ELEMENTS = (b"0 ISS (ZARYA)\r\n"
            b"1 25544U 98067A   26172.41666667  .00016717  00000-0  10270-3 0  9992\r\n"
            b"2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391 12343\r\n")
FOLDER = "s\u00e4\u00e4ti\u00f6"
PATH = FOLDER + "/el.tle"

args = arguments(__doc__)
with Session(args.program, args.artifacts, args.font) as s:
    s.put_file("ky_pz1.dat", data=b'36,-28,10,"ISS","nasa.all",435,145,0,0,0,0,90,0,360,2,10,10,0\r\n')
    s.put_file("nasa.all", data=ELEMENTS.replace(b"0 ISS (ZARYA)", b"OTHER"))
    os.mkdir(os.path.join(s.workdir, FOLDER))
    s.put_file(PATH, data=ELEMENTS)
    s.start()
    s.wait_text("***  Kepler data  not  found! ***")  # "ISS" is not in nasa.all
    s.key("Return")
    s.wait_text("*****    Data   Settings         *****")

    s.key("5")
    s.wait_text("NORAD file     ? ")
    s.type(PATH)
    s.wait_text("NORAD file     ? " + PATH)
    s.key("Return")
    page = s.wait_text("5. NORAD file: " + PATH)
    s.screenshot("utf8_path")

    s.key("1")
    s.wait_text("Latitude /deg? ")
    s.type("12")
    s.wait_text("Latitude /deg? 12")
    s.key("Escape")
    s.wait_until(lambda: s.frame(quiet=True).row_text(19).strip() == "", what="the prompt row cleared")
    page = s.frame()
    check(page.row_text(10)[9:32] == "1. LA:    36.0000 deg N", "latitude row: %r" % page.row_text(10))
    check(page.row_text(10)[44:].startswith("4. Name:    ISS (ZARYA)"), "name row: %r" % page.row_text(10))

    s.key("Escape")
    main = s.wait_text("Main keys")
    s.screenshot("main_with_the_name_found")
    check(main.row_text(3)[65:77] == "=  ISS (ZAR\u00bb", "satellite panel: %r" % main.row_text(3))

    written = s.leave_with_f7()
    check(b'36,-28,10,"ISS","' + PATH.encode() + b'",' in written, "ky_pz1.dat holds %r" % written)
print("ok")
